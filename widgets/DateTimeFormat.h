#pragma once
// Calendar dates as day numbers and a date/time pattern formatter.
//
// A day number counts whole days from 30 December 1899 (day 0); its fraction is the
// time of day. The calendar is the proleptic Gregorian one.
//
// Pattern letters (case does not matter):
//   yyyy  four-digit year          yy   two-digit year
//   mmm   abbreviated month name   mm   two-digit month   m  month
//   dd    two-digit day            d    day
//   hh    two-digit hour           h    hour
//   nn    two-digit minutes        n    minutes
//   ss    two-digit seconds        s    seconds
//   z, zz, zzz  milliseconds with at least one, two or three digits
//   am/pm the twelve-hour clock (0 and 12 shown as 12) followed by "am" or "pm"
//         ("AM/PM" writes "AM" or "PM")
// Text in double or single quotes is copied as it is; every other character too.
// Months are always "m": minutes are "n".

#include <cstdint>
#include <string>

namespace sumtrace {

constexpr int MinDayNumber = -693593;   // 1 January 0001
constexpr int MaxDayNumber = 2958465;   // 31 December 9999

bool IsLeapYear(int Year);
int DaysInMonth(int Year, int Month);
// Year, month (1..12) and day of the month -> day number, and back. Months and days
// out of range are carried over (month 13 is January of the next year).
int64_t EncodeDate(int Year, int Month, int Day);
void DecodeDate(int64_t DayNumber, int& Year, int& Month, int& Day);
// The year of the day a day number falls on (floor of the number).
int YearOf(double DayNumber);
// Splits a day number with its time of day the way DateTimeText does (milliseconds
// rounded, so that a value a hair before midnight is the next day's 00:00).
void DecodeDateTime(double Value, int& Year, int& Month, int& Day, int& Hour, int& Minute, int& Second,
                    int& MSec);

// "Jan" .. "Dec"; an empty text for a month outside 1..12.
std::string ShortMonthName(int Month);

// Formats the day number Value by Pattern. Values within 1e-8 of 0 count as 0; a
// negative value v falls on day floor(v) at the time v - floor(v). Non-finite
// values count as 0.
std::string DateTimeText(const std::string& Pattern, double Value);

// Text quoted so that the formatter copies it as it is.
std::string QuoteLiteral(const std::string& Text);

} // namespace sumtrace
