#pragma once
// Which translation file the program reads when no host hands it one: the file for
// the user's language when the program ships one, else its default file, whose name
// is the program's with ".itl" (ItlFileNameFor).
//
// The user's language is the language part of the first of LC_ALL, LC_MESSAGES and
// LANG that is set and not empty, as POSIX chooses the language of messages
// ("de_DE.UTF-8" and "de_AT" give "de"). For the program "sumtrace" and a German
// user the file is "sumtrace.de.itl"; it is looked for where ProgramDataFile looks
// (beside the program, then in the installed data folder), and when it is not there
// "sumtrace.itl" is read. "C", "POSIX" and a locale without a language part read
// the default file.

#include <string>
#include <vector>

namespace sumtrace {

// The language part of a locale name (language[_territory][.codeset][@modifier]) in
// lower case; empty for "C", "POSIX" and names whose language part is not two or
// three letters.
std::string LanguageOfLocale(const std::string& Locale);

// The language of the user's messages, from LC_ALL, LC_MESSAGES and LANG; empty when
// none names one.
std::string MessagesLanguage();

// The translation file names to try for ProgramFile and Language, best first:
// ("sumtrace.de.itl", "sumtrace.itl") for "/usr/bin/sumtrace" and "de";
// ("sumtrace.itl") for no language.
std::vector<std::string> TranslationFileNames(const std::string& ProgramFile, const std::string& Language);

// The full name of the translation file to read for ProgramFile (the program as it
// was started), in the user's language when the program ships that file.
std::string TranslationFileFor(const std::string& ProgramFile);

} // namespace sumtrace
