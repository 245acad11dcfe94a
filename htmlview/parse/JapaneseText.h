#pragma once
// The two Japanese encodings a page may arrive in besides Shift-JIS, converted to
// Shift-JIS (the code page of character set 128) by the standard JIS arithmetic.

#include <string>
#include <string_view>

namespace sumtrace {

// Whether Text switches to the JIS double-byte sets (ESC "$@" or ESC "$B").
bool HasJisEscapes(std::string_view Text);

// Converts 7-bit JIS text: ESC "$@" and ESC "$B" switch to double bytes, ESC "(B"
// and ESC "(J" back to single bytes; the escape sequences themselves go. Bytes that
// do not form a valid pair are kept as they are.
std::string JisToShiftJis(std::string_view Text);

// Converts EUC-JP text in place: bytes up to 160 are kept, each pair of bytes above
// 160 becomes the Shift-JIS pair of the same character. The length stays the same,
// so positions in the text keep their meaning.
void EucJpToShiftJis(char* Begin, char* End);

} // namespace sumtrace
