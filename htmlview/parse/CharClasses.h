#pragma once
// The byte classes the scanner reads runs of characters by. Each table marks the
// bytes that end a run; every table ends runs at control characters, so that line
// ends and tabs (which the reader normalises) and the end of the text are always
// handled one character at a time.

namespace sumtrace {

struct TRunStops {
  bool Text[256] = {};          // text: controls, space, "<", "&"
  bool PreText[256] = {};       // preformatted text: controls, "<", "&"
  bool NotLetter[256] = {};     // a tag name: anything but A..Z, a..z
  bool NotNameChar[256] = {};   // an attribute name: anything but letters and "-"
  bool BareValue[256] = {};     // an unquoted value: controls, space, ">"
  bool DoubleQuoted[256] = {};  // a value in "": controls, the quote, "&"
  bool SingleQuoted[256] = {};  // a value in '': controls, the quote, "&"

  constexpr TRunStops() {
    for (int C = 0; C < 256; ++C) {
      const bool Control = C < 32;
      const bool Letter = (C >= 'A' && C <= 'Z') || (C >= 'a' && C <= 'z');
      Text[C] = Control || C == ' ' || C == '<' || C == '&';
      PreText[C] = Control || C == '<' || C == '&';
      NotLetter[C] = !Letter;
      NotNameChar[C] = !Letter && C != '-';
      BareValue[C] = Control || C == ' ' || C == '>';
      DoubleQuoted[C] = Control || C == '"' || C == '&';
      SingleQuoted[C] = Control || C == '\'' || C == '&';
    }
  }
};

inline constexpr TRunStops RunStops;

} // namespace sumtrace
