/*
 * Chooses the translation file for a program. The language comes from the first non-empty of
 * LC_ALL, LC_MESSAGES and LANG, cut down to a 2- or 3-letter lower-case code. The
 * language-specific name is tried before the default one, each in the program's data directory.
 */
#include "hostlink/TranslationFile.h"

#include <cstdlib>

#include "hostlink/Polyglot2000.h"
#include "platform/core/Stream.h"
#include "platform/core/StrUtils.h"
#include "platform/os/ProgramPath.h"

namespace sumtrace {

std::string LanguageOfLocale(const std::string& Locale) {
  // The language is the part before the first '_', '.' or '@': "de_DE.UTF-8" gives "de".
  const std::string Language = Locale.substr(0, Locale.find_first_of("_.@"));
  if (Language.size() < 2 || Language.size() > 3) return {};
  std::string Lower;
  for (char C : Language) {
    if (C >= 'A' && C <= 'Z') C = static_cast<char>(C - 'A' + 'a');
    if (C < 'a' || C > 'z') return {};
    Lower += C;
  }
  // "C" is too short already; "POSIX" too long.
  return Lower;
}

std::string MessagesLanguage() {
  for (const char* Name : {"LC_ALL", "LC_MESSAGES", "LANG"}) {
    const char* Value = std::getenv(Name);
    // The first set variable decides even when its value yields no language, so later variables
    // are never consulted.
    if (Value && *Value) return LanguageOfLocale(Value);
  }
  return {};
}

std::vector<std::string> TranslationFileNames(const std::string& ProgramFile, const std::string& Language) {
  const std::string Default = ExtractFileName(ItlFileNameFor(ProgramFile));
  if (Language.empty()) return {Default};
  // "sumtrace.itl" becomes "sumtrace.de.itl".
  const std::string Stem = Default.substr(0, Default.size() - 4);
  return {Stem + "." + Language + ".itl", Default};
}

std::string TranslationFileFor(const std::string& ProgramFile) {
  const std::vector<std::string> Names = TranslationFileNames(ProgramFile, MessagesLanguage());
  for (const std::string& Name : Names) {
    const std::string File = ProgramDataFile(Name);
    if (FileExists(File)) return File;
  }
  // None is there: the default name, so that opening it fails as without a choice.
  return ProgramDataFile(Names.back());
}

} // namespace sumtrace
