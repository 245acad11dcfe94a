/*
 * Resolves character references. A name table built at compile time maps entity names to codes,
 * and TCharCodeText turns numeric and named codes into bytes of a code page. Codes up to 255 are
 * appended as single bytes. Larger ones go through AppendConverted, which keeps each conversion in
 * a 64-slot table indexed by a hash of the code, so repeated symbols skip the platform conversion.
 */
#include "htmlview/parse/Entities.h"

#include "htmlview/parse/NameTable.h"
#include "platform/core/CodePage.h"

namespace sumtrace {

namespace {

// "hellip" first, then the typographic names (the later rows of rsquo and ndash
// are shadowed by the earlier ones), then the Latin-1 names in code order.
constexpr std::array<TNameRow<int>, 1 + 36 + 95> EntityRows = {{
    {"hellip", HellipCode},
    {"amp", 38}, {"lt", 60}, {"gt", 62}, {"quot", 34}, {"rsquo", 39}, {"ndash", 45},
    {"trade", 8482}, {"nbsp", NbspChar}, {"OElig", 338}, {"oelig", 339}, {"Scaron", 352},
    {"scaron", 353}, {"Yuml", 376}, {"circ", 710}, {"tilde", 732}, {"ensp", 8194},
    {"emsp", 8195}, {"thinsp", 8201}, {"zwnj", 8204}, {"zwj", 8205}, {"lrm", 8206},
    {"rlm", 8207}, {"ndash", 8211}, {"mdash", 8212}, {"lsquo", 8216}, {"rsquo", 8217},
    {"sbquo", 8218}, {"ldquo", 8220}, {"rdquo", 8221}, {"bdquo", 8222}, {"dagger", 8224},
    {"Dagger", 8225}, {"permil", 8240}, {"lsaquo", 8249}, {"rsaquo", 8250}, {"euro", 8364},
    {"iexcl", 161}, {"cent", 162}, {"pound", 163}, {"curren", 164}, {"yen", 165},
    {"brvbar", 166}, {"sect", 167}, {"uml", 168}, {"copy", 169}, {"ordf", 170},
    {"laquo", 171}, {"not", 172}, {"shy", 173}, {"reg", 174}, {"macr", 175},
    {"deg", 176}, {"plusmn", 177}, {"sup2", 178}, {"sup3", 179}, {"acute", 180},
    {"micro", 181}, {"para", 182}, {"middot", 183}, {"cedil", 184}, {"sup1", 185},
    {"ordm", 186}, {"raquo", 187}, {"frac14", 188}, {"frac12", 189}, {"frac34", 190},
    {"iquest", 191}, {"Agrave", 192}, {"Aacute", 193}, {"Acirc", 194}, {"Atilde", 195},
    {"Auml", 196}, {"Aring", 197}, {"AElig", 198}, {"Ccedil", 199}, {"Egrave", 200},
    {"Eacute", 201}, {"Ecirc", 202}, {"Euml", 203}, {"Igrave", 204}, {"Iacute", 205},
    {"Icirc", 206}, {"Iuml", 207}, {"ETH", 208}, {"Ntilde", 209}, {"Ograve", 210},
    {"Oacute", 211}, {"Ocirc", 212}, {"Otilde", 213}, {"Ouml", 214}, {"times", 215},
    {"Oslash", 216}, {"Ugrave", 217}, {"Uacute", 218}, {"Ucirc", 219}, {"Uuml", 220},
    {"Yacute", 221}, {"THORN", 222}, {"szlig", 223}, {"agrave", 224}, {"aacute", 225},
    {"acirc", 226}, {"atilde", 227}, {"auml", 228}, {"aring", 229}, {"aelig", 230},
    {"ccedil", 231}, {"egrave", 232}, {"eacute", 233}, {"ecirc", 234}, {"euml", 235},
    {"igrave", 236}, {"iacute", 237}, {"icirc", 238}, {"iuml", 239}, {"eth", 240},
    {"ntilde", 241}, {"ograve", 242}, {"oacute", 243}, {"ocirc", 244}, {"otilde", 245},
    {"ouml", 246}, {"divide", 247}, {"oslash", 248}, {"ugrave", 249}, {"uacute", 250},
    {"ucirc", 251}, {"uuml", 252}, {"yacute", 253}, {"thorn", 254}, {"yuml", 255},
}};

constexpr TNameTable<int, EntityRows.size()> EntityTable(EntityRows);
// The table keeps only the first row of a repeated name, so two rows give no entry. Any other
// repeated name would lower the count and fail this check at compile time.
static_assert(EntityTable.Count() == EntityRows.size() - 2, "only rsquo and ndash occur twice");

} // namespace

int NamedEntityCode(std::string_view Name) {
  const int* Code = EntityTable.Find(Name);
  // Unknown names give -1, and HellipCode is -2, so the two cannot be confused.
  return Code ? *Code : -1;
}

void TCharCodeText::AppendNumeric(uint32_t Code, int CodePage, std::string& Out) {
  // A tab becomes a space, as the reader does with a literal tab.
  if (Code == 9) {
    Out += ' ';
  } else if (Code == 10 || (Code >= 32 && Code <= 255)) {
    Out += static_cast<char>(Code);
  } else if (Code > 255) {
    // For example, 8364 is converted. Codes 0..8 and 11..31 match no branch and append nothing.
    AppendConverted(Code, CodePage, Out);
  }
  // Other control codes would be taken for the document's own markers (an inline
  // object, a line break, a non-breaking space): they give nothing.
}

void TCharCodeText::AppendNamed(int Code, int CodePage, std::string& Out) {
  if (Code == HellipCode) {
    Out += "...";
  } else if (Code >= 0 && Code <= 255) {
    Out += static_cast<char>(Code);
  } else if (Code > 255) {
    AppendConverted(static_cast<uint32_t>(Code), CodePage, Out);
  }
}

void TCharCodeText::AppendConverted(uint32_t Code, int CodePage, std::string& Out) {
  // The top 6 bits of the 32-bit product pick one of the 64 slots, matching CacheSize.
  TCacheEntry& Entry = FCache[(Code * 2654435761u) >> 26];
  // Length 0 marks a slot never filled, because a stored result always has at least one byte. A
  // hit needs both the code and the code page to match, so a change of code page fills the slot
  // again.
  if (Entry.Length == 0 || Entry.Code != Code || Entry.CodePage != CodePage) {
    std::string Text = CodePointToCodePage(Code, CodePage);
    // An empty result, or one longer than the 7-byte slot, becomes "?", so every entry fits and
    // has a length of at least 1.
    if (Text.empty() || Text.size() > sizeof Entry.Text) Text = "?";
    for (char& C : Text)
      if (static_cast<unsigned char>(C) < 32) C = '?';
    Entry.Code = Code;
    Entry.CodePage = CodePage;
    Entry.Length = static_cast<uint8_t>(Text.size());
    // No terminator is written. Length alone bounds the append below.
    Text.copy(Entry.Text, Text.size());
  }
  Out.append(Entry.Text, Entry.Length);
}

} // namespace sumtrace
