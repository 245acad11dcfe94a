// The choice of the translation file by the user's language.

#include <gtest/gtest.h>

#include <cstdlib>
#include <optional>

#include "hostlink/TranslationFile.h"

namespace sumtrace {
namespace {

TEST(TranslationFileChoice, LanguageIsTheFirstPartOfTheLocale) {
  const std::pair<const char*, const char*> Cases[] = {
      {"de_DE.UTF-8", "de"}, {"de_AT", "de"},        {"de", "de"},          {"DE_de", "de"},
      {"de.UTF-8", "de"},    {"de@euro", "de"},      {"en_GB.UTF-8", "en"}, {"fil_PH", "fil"},
      {"C", ""},             {"C.UTF-8", ""},        {"POSIX", ""},         {"", ""},
      {"_DE", ""},           {"d3_DE", ""},          {"../../x", ""},       {"german", ""},
  };
  for (const auto& [Locale, Language] : Cases) EXPECT_EQ(LanguageOfLocale(Locale), Language) << Locale;
}

// Sets LC_ALL, LC_MESSAGES and LANG for the life of the object (nullopt: unset) and
// restores them afterwards.
class TLocaleEnvironment {
public:
  TLocaleEnvironment(std::optional<std::string> All, std::optional<std::string> Messages,
                     std::optional<std::string> Lang) {
    const std::optional<std::string> Values[] = {All, Messages, Lang};
    for (int I = 0; I < 3; ++I) {
      if (const char* Old = std::getenv(Names[I])) FOld[I] = Old;
      Set(Names[I], Values[I]);
    }
  }
  ~TLocaleEnvironment() {
    for (int I = 0; I < 3; ++I) Set(Names[I], FOld[I]);
  }

private:
  static void Set(const char* Name, const std::optional<std::string>& Value) {
    if (Value)
      setenv(Name, Value->c_str(), 1);
    else
      unsetenv(Name);
  }
  static constexpr const char* Names[] = {"LC_ALL", "LC_MESSAGES", "LANG"};
  std::optional<std::string> FOld[3];
};

TEST(TranslationFileChoice, FirstVariableSetAndNotEmptyDecides) {
  struct TCase {
    std::optional<std::string> All, Messages, Lang;
    const char* Language;
  };
  const TCase Cases[] = {
      {std::nullopt, std::nullopt, std::nullopt, ""},
      {std::nullopt, std::nullopt, "de_DE.UTF-8", "de"},
      {std::nullopt, "fr_FR", "de_DE.UTF-8", "fr"},
      {"C", "fr_FR", "de_DE.UTF-8", ""},
      {"de_CH", "C", "C", "de"},
      // An empty variable counts as not set.
      {"", "", "de_DE.UTF-8", "de"},
      {"", "en_US.UTF-8", "de_DE.UTF-8", "en"},
  };
  for (const TCase& C : Cases) {
    TLocaleEnvironment Env(C.All, C.Messages, C.Lang);
    EXPECT_EQ(MessagesLanguage(), C.Language)
        << C.All.value_or("(unset)") << " " << C.Messages.value_or("(unset)") << " " << C.Lang.value_or("(unset)");
  }
}

TEST(TranslationFileChoice, NamesToTryBestFirst) {
  using TNames = std::vector<std::string>;
  EXPECT_EQ(TranslationFileNames("/usr/bin/sumtrace", "de"), (TNames{"sumtrace.de.itl", "sumtrace.itl"}));
  EXPECT_EQ(TranslationFileNames("/usr/bin/sumtrace", ""), (TNames{"sumtrace.itl"}));
  EXPECT_EQ(TranslationFileNames("/opt/Sumtrace.exe", "fr"), (TNames{"Sumtrace.fr.itl", "Sumtrace.itl"}));
  EXPECT_EQ(TranslationFileNames("lesson", "de"), (TNames{"lesson.de.itl", "lesson.itl"}));
}

} // namespace
} // namespace sumtrace
