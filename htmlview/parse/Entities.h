#pragma once
// Character references: the named entities the viewer knows and the text a
// character code becomes in the current code page.

#include <cstdint>
#include <string>
#include <string_view>

namespace sumtrace {

// Code 5 stands for a non-breaking space inside a document's text; the document
// draws it as a space and never breaks a line at it.
constexpr char NbspChar = 5;
// The code NamedEntityCode gives for "hellip", which becomes three full stops.
constexpr int HellipCode = -2;

// The character code of a named entity (case-sensitive, without "&" and ";"), or -1
// when the name is unknown. Looked up in this order: "hellip"; a table of the
// typographic names, where the first row of a name wins (so "rsquo" gives the
// apostrophe 39, "ndash" the hyphen-minus 45 and "nbsp" the internal code 5); the
// Latin-1 names "iexcl" to "yuml" (161 to 255).
int NamedEntityCode(std::string_view Name);

// Turns character codes into text of a code page. Codes above 255 are converted from
// Unicode through the platform's code-page conversion; the last conversions are kept,
// since a page tends to repeat the same few (dashes, quotes, the euro sign).
class TCharCodeText {
public:
  // The text of a numeric reference: 9 gives a space; 10 and 32..255 give that
  // character; other control codes give nothing; larger codes are converted.
  void AppendNumeric(uint32_t Code, int CodePage, std::string& Out);
  // The text of a named entity's code (from NamedEntityCode): codes up to 255 as they
  // are, "hellip" three full stops, larger codes converted.
  void AppendNamed(int Code, int CodePage, std::string& Out);

private:
  // Unicode to the code page; "?" where it has no such character. Control
  // characters in the result (some OEM code pages map symbols there) become "?" too:
  // they would be taken for the document's own markers.
  void AppendConverted(uint32_t Code, int CodePage, std::string& Out);

  struct TCacheEntry {
    uint32_t Code = 0;
    int CodePage = 0;
    uint8_t Length = 0;
    char Text[7] = {};
  };
  static constexpr int CacheSize = 64;
  TCacheEntry FCache[CacheSize];
};

} // namespace sumtrace
