// Feeds arbitrary bytes to the translation-file reader and looks up what it found.

#include <cstddef>
#include <cstdint>
#include <string>

#include "hostlink/Polyglot2000.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* Data, size_t Size) {
  using namespace sumtrace;
  TPolyglot2000 Dictionary("Sumtrace");
  TStringStream Stream(std::string(reinterpret_cast<const char*>(Data), Size));
  Dictionary.LoadFromStream(Stream);
  // Keys and texts are parallel lists, so each key's index must find its text.
  if (Dictionary.KeyList.size() != Dictionary.TextList.size()) __builtin_trap();
  for (const std::string& Key : Dictionary.KeyList) {
    // The reader turns line breaks and tabs in keys into spaces, so none may remain.
    if (Key.find_first_of("\r\n\t") != std::string::npos) __builtin_trap();
    // The second argument is itself a placeholder, so substitution meets text it has just
    // inserted.
    Dictionary.Translate(Key, {"one", "<%2%>", "three"});
  }
  // This looks up a fixed key that the input may or may not hold.
  Dictionary.Translate("memo1");
  return 0;
}
