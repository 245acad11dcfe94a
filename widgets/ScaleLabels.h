#pragma once
// The texts an axis scale writes at its ticks: numeric labels with automatic
// decimals, user texts, inscriptions, times in seconds, and the date/time patterns
// of calendar axes. Pure functions, so that the label rules can be checked without
// drawing.

#include <string>

#include "widgets/DTLabel.h"

namespace sumtrace {

// Decimals of linear labels for DecPlaces -2 and -3: -1 (exponent form) for spans of
// 1e6 and more or 1e-4 and less, 0 from 100 on, else 2 - round(ln(span) / 2.5).
int AutoDecimals(double Low, double High);
// Decimals of logarithmic labels for DecPlaces -2 (Low <= High): -1 for spans of
// 1e6 and more or 1e-4 and less, 0 when Low >= 1, else 1 - round(log10(Low)).
int LogDecimals(double Low, double High);
// Decimals >= 0: fixed form; -1: two significant digits with a two-digit exponent
// (stars when it needs three); other negative values: two significant digits with a
// four-digit exponent.
std::string FormatTickLabel(int Decimals, double Value);
// The Index-th (1-based) '|'-separated item; an index past the last item gives the
// last one.
std::string UserTickItem(const std::string& UserTickText, int Index);
// Puts Inscript around Label: the part before '&' in front, the part after it
// behind; without '&' all of it in front. An empty label stays empty.
std::string DecorateLabel(const std::string& Inscript, const std::string& Label);
// Drops trailing zeros of a fixed-form number (and the point when nothing follows).
std::string TrimFractionZeros(const std::string& Label);
// Seconds as a time: a sign character (blank or '-'), hh:mm:ss with two digits each
// (more for 100 hours and more), and with WithMilliseconds ".zzz".
std::string SecondsText(double Value, bool WithMilliseconds);

// Levels of time-of-day axes.
enum TDayPartLevel { dlHours, dlMinutes, dlSeconds, dlCentiseconds };

// Year of a year tick: "yy", the year without leading zeros, or nothing.
std::string YearLabel(int Year, TYearLength Length);
// Patterns for the date/time formatter (DateTimeText), built from the settings.
std::string MonthLabelPattern(const TDTLabel& Format);
std::string DayLabelPattern(const TDTLabel& Format);
std::string DateBesideTimePattern(const TDTLabel& Format);
std::string TimeLabelPattern(const TDTLabel& Format, TDayPartLevel Level);

} // namespace sumtrace
