/*
 * Converts text between code pages by turning code page numbers into iconv encoding names and
 * running iconv, with '?' in place of anything that cannot be converted. ToUtf8, FromUtf8 and
 * CodePointToCodePage all go through ConvertCodePage, which returns the input unchanged when iconv
 * knows neither name. CharSetToCodePage and PlatformCharToCodePoint are plain lookups that never
 * call iconv.
 */
#include "platform/core/CodePage.h"

#include <iconv.h>

#include <algorithm>
#include <array>
#include <cerrno>

namespace sumtrace {

namespace {

// Code pages without a special name fall through to "CP" plus the number, so 1252 becomes
// "CP1252"; whether iconv accepts a name is only learned from iconv_open.
std::string IconvName(int CodePage) {
  switch (CodePage) {
    case CP_UTF8: return "UTF-8";
    case 1200: return "UTF-16LE";
    case 437: return "CP437";
    case 850: return "CP850";
    case 874: return "CP874";
    case 932: return "CP932";
    case 936: return "GBK";
    case 949: return "CP949";
    case 950: return "BIG5";
    case 1361: return "JOHAB";
    case 10000: return "MACINTOSH";
    case 20866: return "KOI8-R";
    case 21866: return "KOI8-U";
    default: break;
  }
  // 28591 to 28605 map onto the ISO-8859 series by subtracting 28590: 28592 gives "ISO-8859-2" and
  // 28605 gives "ISO-8859-15".
  if (CodePage >= 28591 && CodePage <= 28605) return "ISO-8859-" + std::to_string(CodePage - 28590);
  return "CP" + std::to_string(CodePage);
}

// Used only to skip a bad character, so continuation bytes, 0xC0, 0xC1 and bytes above 0xF4 count
// as one byte and skipping always moves forward.
size_t Utf8SequenceLength(unsigned char Lead) {
  if (Lead >= 0xF0 && Lead <= 0xF4) return 4;
  if (Lead >= 0xE0) return Lead <= 0xEF ? 3 : 1;
  if (Lead >= 0xC2 && Lead <= 0xDF) return 2;
  return 1;
}

// Runs iconv over the whole input; unconvertible or invalid input becomes '?'.
bool Convert(const std::string& In, const std::string& From, const std::string& To, std::string& Out) {
  iconv_t Cd = iconv_open(To.c_str(), From.c_str());
  // A failed open is how an unknown code page reaches the caller, which then keeps the text as it
  // was.
  if (Cd == reinterpret_cast<iconv_t>(-1)) return false;
  Out.clear();
  const bool FromUtf8 = From == "UTF-8";
  char* Src = const_cast<char*>(In.data());
  size_t SrcLeft = In.size();
  char Buf[1024];
  while (SrcLeft > 0) {
    char* Dst = Buf;
    size_t DstLeft = sizeof Buf;
    size_t R = iconv(Cd, &Src, &SrcLeft, &Dst, &DstLeft);
    // Output produced before iconv stopped is kept, whether it stopped for a full buffer or for
    // bad input.
    Out.append(Buf, sizeof Buf - DstLeft);
    if (R == static_cast<size_t>(-1)) {
      // A full buffer is not an error: it was just appended to Out, so the loop calls iconv again
      // with the buffer empty.
      if (errno == E2BIG) continue;
      // EILSEQ or EINVAL: skip one input character and mark the gap.
      Out += '?';
      // UTF-8 input skips a whole sequence, three bytes after a lead of 0xE2; other encodings skip
      // one byte. The clamp keeps an incomplete tail from running past the end.
      size_t Skip = FromUtf8 ? Utf8SequenceLength(static_cast<unsigned char>(*Src)) : 1;
      Skip = std::min(Skip, SrcLeft);
      Src += Skip;
      SrcLeft -= Skip;
      // Resets the shift state so a half-read sequence does not change how the following bytes are
      // read.
      iconv(Cd, nullptr, nullptr, nullptr, nullptr);
    }
  }
  char* Dst = Buf;
  size_t DstLeft = sizeof Buf;
  // A last call with no input lets stateful encodings write their closing shift sequence.
  iconv(Cd, nullptr, nullptr, &Dst, &DstLeft);
  Out.append(Buf, sizeof Buf - DstLeft);
  iconv_close(Cd);
  return true;
}

} // namespace

int CharSetToCodePage(int CharSet) {
  switch (CharSet) {
    case 0: case 1: case 2: return 1252;   // ANSI, default, symbol
    case 77: return 10000;                 // Macintosh
    case 128: return 932;                  // Shift-JIS
    case 129: return 949;                  // Hangul
    case 130: return 1361;                 // Johab
    case 134: return 936;                  // GB 2312
    case 136: return 950;                  // Big 5
    case 161: return 1253;                 // Greek
    case 162: return 1254;                 // Turkish
    case 163: return 1258;                 // Vietnamese
    case 177: return 1255;                 // Hebrew
    case 178: return 1256;                 // Arabic
    case 186: return 1257;                 // Baltic
    case 204: return 1251;                 // Russian
    case 222: return 874;                  // Thai
    case 238: return 1250;                 // East European
    case 255: return 437;                  // OEM
    default: return 1252;
  }
}

bool CodePageSupported(int CodePage) {
  iconv_t Cd = iconv_open("UTF-8", IconvName(CodePage).c_str());
  if (Cd == reinterpret_cast<iconv_t>(-1)) return false;
  iconv_close(Cd);
  return true;
}

std::string ConvertCodePage(const std::string& Text, int FromCodePage, int ToCodePage) {
  // Equal code pages and empty text never reach iconv.
  if (FromCodePage == ToCodePage || Text.empty()) return Text;
  std::string Out;
  if (!Convert(Text, IconvName(FromCodePage), IconvName(ToCodePage), Out)) return Text;
  return Out;
}

std::string ToUtf8(const std::string& Text, int CodePage) { return ConvertCodePage(Text, CodePage, CP_UTF8); }

std::string FromUtf8(const std::string& Utf8, int CodePage) { return ConvertCodePage(Utf8, CP_UTF8, CodePage); }

std::string CodePointToCodePage(uint32_t CodePoint, int CodePage) {
  // Values above U+10FFFF and surrogate halves have no UTF-8 form, so they give '?' without
  // calling iconv.
  if (CodePoint > 0x10FFFF || (CodePoint >= 0xD800 && CodePoint <= 0xDFFF)) return "?";
  std::string U;
  // Encodes UTF-8 by hand: U+00E9 gives 0xC3 0xA9 (0xC0 | 0xE9 >> 6, 0x80 | 0xE9 & 0x3F). For
  // CodePage CP_UTF8 these bytes come back unchanged.
  if (CodePoint < 0x80) {
    U += static_cast<char>(CodePoint);
  } else if (CodePoint < 0x800) {
    U += static_cast<char>(0xC0 | (CodePoint >> 6));
    U += static_cast<char>(0x80 | (CodePoint & 0x3F));
  } else if (CodePoint < 0x10000) {
    U += static_cast<char>(0xE0 | (CodePoint >> 12));
    U += static_cast<char>(0x80 | ((CodePoint >> 6) & 0x3F));
    U += static_cast<char>(0x80 | (CodePoint & 0x3F));
  } else {
    U += static_cast<char>(0xF0 | (CodePoint >> 18));
    U += static_cast<char>(0x80 | ((CodePoint >> 12) & 0x3F));
    U += static_cast<char>(0x80 | ((CodePoint >> 6) & 0x3F));
    U += static_cast<char>(0x80 | (CodePoint & 0x3F));
  }
  return FromUtf8(U, CodePage);
}

uint32_t PlatformCharToCodePoint(unsigned char C) {
  // Windows-1252 differs from Latin-1 only in 0x80..0x9F.
  static constexpr std::array<uint16_t, 32> High = {
      0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, 0x02C6, 0x2030, 0x0160,
      0x2039, 0x0152, 0x008D, 0x017D, 0x008F, 0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022,
      0x2013, 0x2014, 0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178};
  // Only 0x80 to 0x9F are looked up, indexed from 0; every other byte is its own code point.
  if (C >= 0x80 && C <= 0x9F) return High[C - 0x80];
  return C;
}

} // namespace sumtrace
