/*
 * Holds the reader's out-of-line steps: opening a text (converting 7-bit JIS first), peeking
 * ahead, switching into and out of a single included buffer, ending, converting the unread rest
 * from EUC-JP, and reporting progress. While an include is read, the page position waits in
 * FMainCur and FMainEnd, and LeaveInclude and SetEnd return to it.
 */
#include "htmlview/parse/HtmlReader.h"

#include "htmlview/parse/JapaneseText.h"

namespace sumtrace {

namespace {
constexpr int ProgressInterval = 4096;
}

void THtmlReader::Open(std::string Text) {
  FIncluded.clear();
  FConvertedFromJis = HasJisEscapes(Text);
  FText = FConvertedFromJis ? JisToShiftJis(Text) : std::move(Text);
  FBase = FText.data();
  FCur = FBase;
  FEnd = FBase + FText.size();
  FMainCur = FCur;
  FMainEnd = FEnd;
  FInclude = false;
  FIncludeIndex = 0;
  FEucConverted = false;
  FCh = FUCh = EofChar;
  FChIndex = 0;
  FAtEnd = false;
  FProgressCountdown = ProgressInterval;
}

bool THtmlReader::PeekRawMatches(std::string_view UpperPattern) const {
  if (static_cast<size_t>(FEnd - FCur) < UpperPattern.size()) return false;
  for (size_t I = 0; I < UpperPattern.size(); ++I) {
    unsigned char C = static_cast<unsigned char>(FCur[I]);
    if (C >= 'a' && C <= 'z') C = static_cast<unsigned char>(C - 32);
    if (C != static_cast<unsigned char>(UpperPattern[I])) return false;
  }
  return true;
}

void THtmlReader::Include(std::string Buffer) {
  if (FInclude || FAtEnd || Buffer.empty()) return;
  FIncluded = std::move(Buffer);
  FMainCur = FCur;
  FMainEnd = FEnd;
  FIncludeIndex = static_cast<int>(FCur - FBase);
  FCur = FIncluded.data();
  FEnd = FCur + FIncluded.size();
  FInclude = true;
}

bool THtmlReader::LeaveInclude() {
  if (!FInclude) return false;
  FInclude = false;
  FCur = FMainCur;
  FEnd = FMainEnd;
  FIncluded = std::string();
  // True when the page still has text, so ReadCh goes on with the page instead of ending.
  return FCur < FEnd;
}

void THtmlReader::SetEnd() {
  if (FInclude) LeaveInclude();
  FCur = FEnd = FMainEnd;
  FCh = FUCh = EofChar;
  FChIndex = static_cast<int>(FMainEnd - FBase);
  FAtEnd = true;
}

void THtmlReader::SkipToEnd() { SetEnd(); }

void THtmlReader::ConvertRestFromEucJp() {
  if (FEucConverted) return;
  FEucConverted = true;
  const size_t MainPos = static_cast<size_t>(Position());
  // The conversion runs in place from the main read position to the end, so bytes already read
  // stay as they were.
  EucJpToShiftJis(FText.data() + MainPos, FText.data() + FText.size());
}

void THtmlReader::ReportProgress() {
  FProgressCountdown = ProgressInterval;
  if (!OnProgress) return;
  const int64_t End = Size();
  // An empty page reports nothing, which avoids a division by zero.
  if (End <= 0) return;
  // For example, ProgressStart 100 at position 2048 of 8192 gives 25. The 64-bit product keeps
  // large pages from overflowing int.
  OnProgress(static_cast<int>(int64_t{ProgressStart} * Position() / End));
}

} // namespace sumtrace
