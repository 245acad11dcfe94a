// Comments between symbols, and the server-side includes some of them carry.

#include "htmlview/parse/HtmlScanner.h"
#include "platform/core/Strings.h"

namespace sumtrace {

namespace {
constexpr unsigned char CR = THtmlReader::CR;
}

// Reads one more character of a comment. False at the end of the text, and, for a
// comment that began in an included buffer, at the end of that buffer: an included
// buffer cannot swallow the page that includes it.
bool THtmlScanner::AdvanceInComment(bool FromInclude) {
  if (FromInclude && FReader.IncludeExhausted()) return false;
  ReadCh();
  return !FReader.AtEnd();
}

void THtmlScanner::SkipComment() {
  // Ch is the "<" of "<!". On return Ch is the last character of the comment (the
  // ">"), or the text has ended.
  const bool FromInclude = FReader.InInclude();
  if (!AdvanceInComment(FromInclude) || !AdvanceInComment(FromInclude)) return;
  if (Ch() == '-') {
    if (!AdvanceInComment(FromInclude)) return;
    if (Ch() == '-') {
      SkipCommentBody(FromInclude);
      return;
    }
  }
  // "<!" without "--" (a document type, say) runs to the next ">".
  while (Ch() != '>')
    if (!AdvanceInComment(FromInclude)) return;
}

void THtmlScanner::SkipCommentBody(bool FromInclude) {
  // Ch is the second "-" of "<!--".
  if (!AdvanceInComment(FromInclude)) {
    if (!FromInclude) FOpenComment = true;
    return;
  }
  if (Ch() == '#' && OnInclude && !FromInclude) {
    ServerSideInclude();
    return;
  }
  SkipToCommentEnd(FromInclude);
}

void THtmlScanner::SkipToCommentEnd(bool FromInclude) {
  // The comment ends at "--", any further "-", optional spaces and line ends, and ">";
  // a "--" followed by anything else does not end it.
  int Dashes = 0;
  for (;;) {
    if (Ch() == '-') {
      ++Dashes;
    } else if (Dashes >= 2) {
      while (Ch() == ' ' || Ch() == CR) {
        if (!AdvanceInComment(FromInclude)) {
          if (!FromInclude) FOpenComment = true;
          return;
        }
      }
      if (Ch() == '>') return;
      Dashes = Ch() == '-' ? 1 : 0;
    } else {
      Dashes = 0;
    }
    if (!AdvanceInComment(FromInclude)) {
      if (!FromInclude) FOpenComment = true;
      return;
    }
  }
}

void THtmlScanner::ServerSideInclude() {
  // Ch is the "#" of <!--#command name="value" ... -->, in the page text.
  ReadCh();
  std::string Command;
  while ((UCh() >= 'A' && UCh() <= 'Z') || (Ch() >= '0' && Ch() <= '9') || Ch() == '_') {
    if (Command.size() < 255) Command += static_cast<char>(Ch());
    ReadCh();
  }
  TStringList Params;
  TAttributeList Attributes;
  SkipWhiteSpace();
  while (UCh() >= 'A' && UCh() <= 'Z') {
    std::string Name;
    const TAttribute* A = ReadAttribute(Attributes, true, &Name);
    if (Params.Count() < TAttributeList::MaxCount) Params.Add(Name + "=" + A->Text);
    SkipWhiteSpace();
  }
  if (FReader.AtEnd()) {
    FOpenComment = true;
    return;
  }
  SkipToCommentEnd(false);
  if (FOpenComment) return;
  std::string Buffer;
  OnInclude(Command, &Params, Buffer);
  // The buffer is read after the comment's ">", then the page goes on.
  FReader.Include(std::move(Buffer));
}

} // namespace sumtrace
