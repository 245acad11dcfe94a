#pragma once
// The character reader under the HTML scanner: the page text with its read position
// and end, and an included buffer (a server-side include) read in its place until
// its end returns to the page. Line ends come out as one CR whatever their form
// (CR LF, LF CR, CR, LF), a tab as a space; beside each character the reader keeps
// its upper-case form and its source index, its position in the page text.

#include <cstddef>
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>

namespace sumtrace {

// The reading progress in percent of the share a caller gives the parse.
using TProgressHandler = std::function<void(int Percent)>;

class THtmlReader {
public:
  static constexpr unsigned char EofChar = 26;   // the character at the end of the text
  static constexpr unsigned char CR = 13;        // every line end

  // Starts reading Text (the reader keeps its own copy). A text in 7-bit JIS is
  // first converted to Shift-JIS (see ConvertedFromJis).
  void Open(std::string Text);
  // Whether Open converted the text from JIS; the page's default character set is
  // then Shift-JIS (128).
  bool ConvertedFromJis() const { return FConvertedFromJis; }

  // Reads the next character into Ch, UCh and ChIndex; at the end of the text Ch is
  // EofChar and AtEnd is true (a character 26 inside the text is just a character).
  void ReadCh() {
    if (FCur >= FEnd && !LeaveInclude()) {
      SetEnd();
      return;
    }
    FChIndex = FInclude ? FIncludeIndex : static_cast<int>(FCur - FBase);
    unsigned char C = static_cast<unsigned char>(*FCur++);
    if (C <= CR) {
      if (C == CR) {
        if (FCur < FEnd && *FCur == '\n') ++FCur;
      } else if (C == '\n') {
        if (FCur < FEnd && *FCur == '\r') ++FCur;
        C = CR;
      } else if (C == '\t') {
        C = ' ';
      }
    }
    FCh = C;
    FUCh = (C >= 'a' && C <= 'z') ? static_cast<unsigned char>(C - 32) : C;
    if (--FProgressCountdown <= 0) ReportProgress();
  }

  unsigned char Ch() const { return FCh; }
  unsigned char UCh() const { return FUCh; }
  // The source index of Ch: its 0-based position in the page text. Characters of an
  // included buffer carry the position right after the comment that included them.
  int ChIndex() const { return FChIndex; }
  bool AtEnd() const { return FAtEnd; }

  // The byte after Ch in the input being read, or -1 at the end of that input.
  int PeekRaw() const { return FCur < FEnd ? static_cast<unsigned char>(*FCur) : -1; }
  // The byte Offset places after Ch in the input being read (0 is PeekRaw), or -1.
  int PeekRawAt(size_t Offset) const {
    return static_cast<size_t>(FEnd - FCur) > Offset ? static_cast<unsigned char>(FCur[Offset]) : -1;
  }
  // Whether the bytes after Ch are UpperPattern, letters compared ignoring case.
  bool PeekRawMatches(std::string_view UpperPattern) const;

  // For runs of plain text, read a block at a time: the number of raw bytes after Ch,
  // at most Max, before the first byte whose Stop entry is set (line ends and tabs
  // must be among them); where they are; the source index of the first of them.
  size_t RunAfterCh(const bool (&Stop)[256], size_t Max) const {
    const char* P = FCur;
    const char* E = static_cast<size_t>(FEnd - FCur) > Max ? FCur + Max : FEnd;
    while (P < E && !Stop[static_cast<unsigned char>(*P)]) ++P;
    return static_cast<size_t>(P - FCur);
  }
  // The same for text whose runs of white space are squeezed: a single space
  // between two characters that do not end the run is taken into it as well.
  size_t TextRunAfterCh(const bool (&Stop)[256], size_t Max) const {
    const char* P = FCur;
    const char* E = static_cast<size_t>(FEnd - FCur) > Max ? FCur + Max : FEnd;
    while (P < E) {
      if (!Stop[static_cast<unsigned char>(*P)]) {
        ++P;
      } else if (*P == ' ' && P + 1 < E && !Stop[static_cast<unsigned char>(P[1])]) {
        P += 2;
      } else {
        break;
      }
    }
    return static_cast<size_t>(P - FCur);
  }
  const char* RawAfterCh() const { return FCur; }
  int IndexAfterCh() const { return FInclude ? FIncludeIndex : static_cast<int>(FCur - FBase); }
  // Moves over Count bytes measured by RunAfterCh and reads the character after them.
  void SkipRunAndReadCh(size_t Count) {
    FCur += Count;
    FProgressCountdown -= static_cast<int>(Count);
    ReadCh();
  }

  // Reads Buffer next, after Ch, and returns to the page at its end. Not nested: an
  // include while one is being read is refused.
  void Include(std::string Buffer);
  bool InInclude() const { return FInclude; }
  // Whether the included buffer being read has no character left after Ch.
  bool IncludeExhausted() const { return FInclude && FCur >= FEnd; }

  // Converts the rest of the page, after what has been read, from EUC-JP to
  // Shift-JIS. Done at most once per text.
  void ConvertRestFromEucJp();

  // Ends the reading as if the text ended here.
  void SkipToEnd();

  // The position in the page text of the next byte to read, and the text's length.
  int Position() const { return FInclude ? static_cast<int>(FMainCur - FBase) : static_cast<int>(FCur - FBase); }
  int Size() const { return static_cast<int>(FMainEnd - FBase); }

  // Called about every 4096 characters with ProgressStart × (position − start) /
  // (end − start).
  TProgressHandler OnProgress;
  int ProgressStart = 100;

private:
  bool LeaveInclude();
  void SetEnd();
  void ReportProgress();

  std::string FText;             // the page text
  std::string FIncluded;         // the included buffer being read
  const char* FBase = nullptr;   // the page text
  const char* FCur = nullptr;    // the read position in the input being read
  const char* FEnd = nullptr;    // its end
  const char* FMainCur = nullptr;   // while an include is read: where the page goes on
  const char* FMainEnd = nullptr;
  bool FInclude = false;
  int FIncludeIndex = 0;
  bool FConvertedFromJis = false;
  bool FEucConverted = false;

  unsigned char FCh = EofChar;
  unsigned char FUCh = EofChar;
  int FChIndex = 0;
  bool FAtEnd = true;
  int FProgressCountdown = 4096;
};

} // namespace sumtrace
