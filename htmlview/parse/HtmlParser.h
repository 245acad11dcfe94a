#pragma once
// The HTML parser: turns a page (or a plain text file) into the document in one
// pass, resolving styles as it goes. The document must have been cleared and its
// style list built from the viewer's settings beforehand; the parser adds the page's
// own rules (STYLE elements, linked sheets, BODY colours) to that list.
//
// Whatever goes wrong while reading ends the parse quietly: what was built so far
// stays in the document.

#include <functional>
#include <string>

namespace sumtrace {

class TSectionList;
class TStrings;

// The viewer's side of a parse. Every handler may be empty.
struct THtmlParseHandlers {
  // META: HttpEq, Name, Content.
  std::function<void(const std::string& HttpEq, const std::string& Name, const std::string& Content)> OnMeta;
  // BGSOUND: Src, Loop, Terminate.
  std::function<void(const std::string& Src, int Loop, bool Terminate)> OnSound;
  // Server-side includes: Command, Params (one "name=value" line per attribute),
  // Buffer (filled by the handler; empty = nothing to include).
  std::function<void(const std::string& Command, TStrings* Params, std::string& Buffer)> OnInclude;
  // Linked style sheets: the viewer's stream request; returns false when it has
  // none for this name, so that the parser reads the file named by ExpandUrl(Url).
  std::function<bool(const std::string& Url, std::string& Text)> OnStreamRequest;
  // A link's target made absolute against the document's base (without it the
  // name is used as written).
  std::function<std::string(const std::string& Url)> ExpandUrl;
  // Progress in percent of the document's ProgressStart, about every 4096
  // characters read.
  std::function<void(int Percent)> OnProgress;
};

// What the page says about itself besides its content.
struct THtmlParseResult {
  std::string Title;        // the text of TITLE
  std::string Base;         // BASE HREF
  std::string BaseTarget;   // BASE TARGET
};

// Parses an HTML text into Document.
THtmlParseResult ParseHtmlText(const std::string& Text, TSectionList& Document, const THtmlParseHandlers& Handlers);
// Shows Text as preformatted text: no tags, entities or comments.
void ParsePlainText(const std::string& Text, TSectionList& Document);

} // namespace sumtrace
