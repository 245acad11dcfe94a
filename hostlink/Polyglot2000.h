#pragma once
// The translation dictionary: pairs of key and text read from a translation file
// (".itl"), look-ups with numbered arguments, and the translation of whole forms
// through their published text properties.
//
// A translation file is 8-bit text made of entries
//
//   [key]=value|$$
//
// with anything between entries ignored. Keys are stored lower-cased (A..Z only)
// with every CR, LF and tab turned into a space, runs of spaces squeezed to one and
// leading spaces removed. In values CR and LF become spaces, the two characters
// "\n" become a line feed and "<%APPNAME%>" (any case) becomes the application's
// name.

#include <string>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Stream.h"

namespace sumtrace {

class TPolyglot2000 : public TObject {
public:
  explicit TPolyglot2000(const std::string& AAppName);
  // Writes the translation file when AutoCreateItlFile is set. A destructor cannot
  // raise, so a failure to write is reported on standard error; call WriteItlFile
  // first to handle it.
  ~TPolyglot2000() override;

  // Replaces the whole content by the entries of Stream, read from its start.
  void LoadFromStream(TStream& Stream);
  // The text of Key (compared ignoring the case of A..Z), or Key itself when there
  // is none; then every "<%n%>" (any case) is replaced by Args[n-1], in order.
  std::string Translate(const std::string& Key, const std::vector<std::string>& Args = {});
  // Translates Component and, recursively, every component it owns.
  void TranslateComponent(TComponent* Component);
  // Replaces every published text of Object that begins with Prefix by the
  // translation of the rest; also the items of published collections, the axis
  // settings objects and the lines of text lists (last line first). "Name" stays.
  void TranslateObject(TObject* Object);

  // Writes the missing keys followed by every loaded entry, lines ended by CR LF,
  // to ItlFileName() in the current directory (atomically). Raises the file error.
  void WriteItlFile();
  // The name of the written file: the program's file name with its extension
  // replaced by ".itl" (or ".itl" appended when it has none), without directory.
  std::string ItlFileName() const;

  std::string AppName;
  std::string Prefix = "PG_";
  std::vector<std::string> KeyList;
  std::vector<std::string> TextList;
  std::vector<std::string> ItlLines;
  bool AutoCreateItlFile = false;

private:
  bool FWritten = false;
};

// The translation file that goes with a program file: its extension replaced by
// ".itl", or ".itl" appended when the file name has no extension.
std::string ItlFileNameFor(const std::string& ProgramFile);

// The key and value processing of the file format (exposed for tests).
std::string NormaliseItlKey(const std::string& Key);
std::string ProcessItlValue(const std::string& Value, const std::string& AppName);

} // namespace sumtrace
