#pragma once
// The numbers of attribute values.

#include <string_view>

namespace sumtrace {

// A quoted value: the whole text, less one trailing "%" and surrounding spaces, read
// as a decimal number ("50", "-2.5") and rounded; 0 when it is not a number.
int QuotedValueNumber(std::string_view Text);
// An unquoted value that begins like a number ("50%", "+2", "12px"): the sign, digits
// and decimal fraction at its start, rounded; 0 when no digit is there.
int LeadingNumber(std::string_view Text);

} // namespace sumtrace
