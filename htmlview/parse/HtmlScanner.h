#pragma once
// The HTML scanner: turns a page into the symbols the parser's body loop works on,
// one at a time, with the current symbol's attributes, text token, heading level and
// source index. Comments are skipped between symbols (server-side includes run
// through the include handler); entities are decoded into the text.
//
// The body loop calls Next() for each symbol and reads Sy(), Attributes(), Token(),
// HeadingLevel() and SymbolIndex() of it; Peek() shows the symbol after the current
// one without leaving it. The elements whose content is not HTML are read by their
// own calls right after their start tag: NextTextAreaSymbol() inside TEXTAREA,
// ReadScript() after SCRIPT, ReadStyleSheet() after STYLE; SetPreformatted() switches
// the text reading of PRE on and off; NextPlainSymbol() reads a plain text file.

#include <functional>
#include <string>
#include <string_view>

#include "htmlview/parse/Attributes.h"
#include "htmlview/parse/Entities.h"
#include "htmlview/parse/HtmlReader.h"
#include "htmlview/parse/ParseError.h"
#include "htmlview/parse/Symbols.h"
#include "htmlview/parse/TokenObj.h"

namespace sumtrace {

class TStrings;

// Called for a server-side include comment (<!--#command name="value" -->): Command
// as written, Params one line "name=value" per attribute. A Buffer filled by the
// handler is read in place of the comment.
using TIncludeHandler = std::function<void(const std::string& Command, TStrings* Params, std::string& Buffer)>;
// Called for each ID attribute of a tag: its value upper-cased, and the source index
// of the tag.
using TIDHandler = std::function<void(const std::string& UpperName, int SourceIndex)>;
// The code page of the current font's character set, for character references
// above 255.
using TCodePageQuery = std::function<int()>;

class THtmlScanner {
public:
  // The most characters a text token collects (an entity may end a little beyond).
  static constexpr int MaxTokenLength = 100;
  // The most characters a text token of a plain text file collects.
  static constexpr int MaxPlainTokenLength = 200;

  // Starts scanning Text (the scanner keeps its own copy). Resets every state.
  void Open(std::string Text);
  // Whether the text came in 7-bit JIS and was converted to Shift-JIS: the page's
  // default character set is then 128.
  bool ConvertedFromJis() const { return FReader.ConvertedFromJis(); }

  // Scans the next symbol and makes it current. Raises EParseError "Open Comment at
  // End of HTML File" in place of the end of the text when the text ended inside a
  // comment (the text before the comment has been delivered by then).
  TSymbol Next();
  // Scans the symbol after the current one, if not done yet, and returns it; the
  // next Next() makes it current. It is scanned in the mode set when Peek is called,
  // so the body loop does not peek past a PRE, TEXTAREA, SCRIPT or STYLE tag (after
  // a Peek, ReadScript and ReadStyleSheet find nothing left to read).
  TSymbol Peek();

  TSymbol Sy() const { return Current().Sy; }
  // The digit after H or its end tag (0 when none followed; 1..6 are headings).
  int HeadingLevel() const { return Current().Level; }
  // The attributes of the current tag (empty for other symbols).
  const TAttributeList& Attributes() const { return Current().Attributes; }
  // The text of a syText symbol, each character with its source index. Besides the
  // page's own characters it may hold the internal non-breaking space (5, from
  // "&nbsp;") and a line feed (from "&#10;"), but no other control character.
  const TTokenObj& Token() const { return Current().Token; }
  // The character of a syChar symbol: a control character of the page (not a line
  // end or a tab), which is no text.
  unsigned char SingleChar() const { return Current().Char; }
  // The source index where the current symbol starts (the "<" of a tag).
  int SymbolIndex() const { return Current().Index; }
  // The position in the page text that scanning has reached, and the text's length.
  int Position() const { return FReader.Position(); }
  int Size() const { return FReader.Size(); }

  // Inside PRE: spaces are kept as written and each line end is a syEol symbol.
  void SetPreformatted(bool Value) { FPreformatted = Value; }
  bool Preformatted() const { return FPreformatted; }

  // Inside TEXTAREA, right after its start tag: text as written with entities
  // decoded, syEol at each line end, no tags or comments, up to "</textarea" (any
  // case, followed by no letter), which comes as syTextAreaEnd.
  TSymbol NextTextAreaSymbol();
  // Right after a SCRIPT start tag: the text up to "</script" (any case, followed by
  // no letter); the next symbol is then syScriptEnd (or syEof).
  std::string ReadScript();
  // Right after a STYLE start tag: the style sheet text up to "</style" (any case,
  // followed by no letter), for the style-sheet parser; the next symbol is then
  // syStyleEnd (or syEof).
  std::string ReadStyleSheet();
  // For a plain text file in place of Next(): text in chunks of at most 200
  // characters, syEol at each line end; no tags, entities or comments.
  TSymbol NextPlainSymbol();

  // A META named EUC-JP: the rest of the text is converted to Shift-JIS (once).
  void ConvertRestFromEucJp() { FReader.ConvertRestFromEucJp(); }

  // Progress about every 4096 characters: ProgressStart × position / length.
  void SetProgress(TProgressHandler Handler, int ProgressStart) {
    FReader.OnProgress = std::move(Handler);
    FReader.ProgressStart = ProgressStart;
  }

  TIncludeHandler OnInclude;
  TIDHandler OnID;
  // Without it, references above 255 are converted to the platform code page.
  TCodePageQuery CurrentCodePage;

private:
  struct TSymbolState {
    TSymbol Sy = syEof;
    int Level = 0;
    unsigned char Char = 0;
    int Index = 0;
    TAttributeList Attributes;
    TTokenObj Token;
  };

  const TSymbolState& Current() const { return FSlots[FCurrent]; }
  TSymbolState& Begin(TSymbolState& S);

  // Reading characters (the reader's current character is the scanner's lookahead).
  unsigned char Ch() const { return FReader.Ch(); }
  unsigned char UCh() const { return FReader.UCh(); }
  void ReadCh() { FReader.ReadCh(); }
  // The character after a tag's ">" is read only when the next symbol needs it, so
  // that the literal readers start right after the tag.
  void EnsureCh() {
    if (FNeedRead) {
      FNeedRead = false;
      ReadCh();
    }
  }
  void SkipWhiteSpace() {
    while (Ch() == ' ' || Ch() == THtmlReader::CR) ReadCh();
  }
  bool AtComment() const { return Ch() == '<' && FReader.PeekRaw() == '!'; }
  void SkipComments() {
    while (AtComment()) {
      SkipComment();
      ReadCh();
    }
  }

  // Symbols.
  void Scan(TSymbolState& S);
  void ScanOne(TSymbolState& S);
  TSymbol ScanTextAreaOne(TSymbolState& S);
  void ScanTag(TSymbolState& S);
  void ScanText(TSymbolState& S);

  // Reads a name made of the bytes that Stop does not mark: Ch and the run after
  // it. Keeps the first Max characters upper-cased in Upper (and, when asked, up to
  // 255 as written), and returns the whole length.
  size_t ReadName(const bool (&Stop)[256], char* Upper, size_t Max, std::string* Written);

  // Adds Ch and the plain run after it to Token, at most up to MaxLength; with
  // SingleSpaces, single spaces between words are taken into the run.
  void AddTextRun(TTokenObj& Token, int MaxLength, bool SingleSpaces);

  // Attributes and entities.
  TAttribute* ReadAttribute(TAttributeList& List, bool InComment, std::string* WrittenName);
  void ReadValue(TAttribute& A, bool InComment);
  // Appends Ch and the run of bytes after it that Stop does not mark.
  void AppendRun(std::string& Out, const bool (&Stop)[256]);
  void ReadEntity(std::string& Out);
  void ReadEntityInto(TTokenObj& Token);
  int CodePage() const;

  // Comments and server-side includes.
  void SkipComment();
  bool AdvanceInComment(bool FromInclude);
  void SkipCommentBody(bool FromInclude);
  void SkipToCommentEnd(bool FromInclude);
  void ServerSideInclude();

  // Whether Ch begins the end tag of the name ("/SCRIPT"), any case, followed by no letter.
  bool AtEndTag(std::string_view UpperSlashName) const;
  std::string ReadRawUntilEndTag(std::string_view UpperSlashName);

  THtmlReader FReader;
  TSymbolState FSlots[2];
  int FCurrent = 0;
  bool FHasPeek = false;
  bool FNeedRead = true;
  bool FPreformatted = false;
  bool FOpenComment = false;
  TCharCodeText FCharCodes;
  std::string FEntity;       // scratch for one decoded entity
  TAttribute FSpareAttr;     // takes the attributes beyond the list's limit
};

} // namespace sumtrace
