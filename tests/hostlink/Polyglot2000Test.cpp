#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <random>

#include "hostlink/Polyglot2000.h"
#include "platform/core/ClassBuilder.h"
#include "platform/core/Collection.h"
#include "platform/core/StrUtils.h"
#include "platform/core/Strings.h"
#include "platform/os/ProgramPath.h"

namespace sumtrace {
namespace {

using TPairs = std::vector<std::pair<std::string, std::string>>;

TPairs Load(const std::string& File, const std::string& AppName = "") {
  TPolyglot2000 D(AppName);
  TStringStream S(File);
  D.LoadFromStream(S);
  TPairs R;
  for (size_t I = 0; I < D.KeyList.size(); ++I) R.push_back({D.KeyList[I], D.TextList[I]});
  return R;
}

TEST(TranslationFile, EntriesAreReadWithTheirKeysNormalisedAndValuesProcessed) {
  struct TCase {
    const char* What;
    std::string File;
    TPairs Expected;
  } Cases[] = {
      {"plain entry", "[MEMO1]=Hello|$$", {{"memo1", "Hello"}}},
      {"entries between other text", "header\r\n[a]=1|$$\r\n; note\r\n[B]=2|$$\r\n", {{"a", "1"}, {"b", "2"}}},
      {"tab and line break in a key", "[Add\tSpectrum]=x|$$[Nr. of\r\nspectra]=y|$$",
       {{"add spectrum", "x"}, {"nr. of spectra", "y"}}},
      {"leading blanks go, one trailing stays", "[  two   words  ]=z|$$", {{"two words ", "z"}}},
      {"only A..Z are lowered", "[\xC4RGER]=v|$$", {{"\xC4rger", "v"}}},
      {"\\n gives a line feed", "[k]=one\\ntwo|$$", {{"k", "one\ntwo"}}},
      {"a value over two lines", "[k]=one\r\ntwo|$$", {{"k", "one  two"}}},
      {"a bare line feed", "[k]=one\ntwo|$$", {{"k", "one two"}}},
      {"no end marker at all", "[k]=v\r\n[l]=w", {}},
      {"text after the last marker", "[k]=v|$$\r\n[l]=w", {{"k", "v"}}},
      {"empty value and empty key", "[k]=|$$[]=v|$$", {{"k", ""}, {"", "v"}}},
      {"a value holding brackets", "[k]=[x]=y|$$", {{"k", "[x]=y"}}},
      {"entries of the wrong shape are skipped", "no key here|$$[k]=v|$$]=[|$$", {{"k", "v"}}},
      {"duplicates stay", "[k]=1|$$[K]=2|$$", {{"k", "1"}, {"k", "2"}}},
  };
  for (const TCase& C : Cases) EXPECT_EQ(Load(C.File), C.Expected) << C.What;
}

TEST(TranslationFile, AppNameIsSubstitutedIgnoringCase) {
  EXPECT_EQ(Load("[t]=<%APPNAME%> and <%appname%>|$$", "Sumtrace"), (TPairs{{"t", "Sumtrace and Sumtrace"}}));
}

TEST(TranslationFile, LoadingReplacesTheContentAndStartsAtTheBeginning) {
  TPolyglot2000 D("");
  TStringStream First("[a]=1|$$");
  D.LoadFromStream(First);
  TStringStream Second("[b]=2|$$[c]=3|$$");
  Second.SetPosition(10);  // a stream somewhere in the middle is read from its start
  D.LoadFromStream(Second);
  EXPECT_EQ(D.KeyList, (std::vector<std::string>{"b", "c"}));
  EXPECT_EQ(D.TextList, (std::vector<std::string>{"2", "3"}));
}

TEST(TranslationFile, RandomBytesNeverBreakTheReader) {
  std::mt19937 Rng(1234);
  const char Alphabet[] = "[]=|$\\n<%APPNAME>\r\n\t ab";
  for (int Round = 0; Round < 200; ++Round) {
    std::string File;
    size_t Len = Rng() % 2000;
    for (size_t I = 0; I < Len; ++I)
      File += Rng() % 2 ? static_cast<char>(Rng()) : Alphabet[Rng() % (sizeof Alphabet - 1)];
    TPolyglot2000 D("app");
    TStringStream S(File);
    D.LoadFromStream(S);
    ASSERT_EQ(D.KeyList.size(), D.TextList.size());
    for (const std::string& K : D.KeyList) {
      EXPECT_EQ(K.find_first_of("\r\n\t"), std::string::npos);
      EXPECT_EQ(K.find("  "), std::string::npos);
    }
  }
}

class DictionaryTest : public ::testing::Test {
protected:
  void SetUp() override {
    TStringStream S("[memo1]=Page one|$$\r\n"
                    "[Add\tSpectrum]=Spektrum addieren|$$\r\n"
                    "[count]=<%1%> of <%2%>|$$\r\n"
                    "[exit]=Beenden|$$\r\n");
    D.LoadFromStream(S);
  }
  TPolyglot2000 D{""};
};

TEST_F(DictionaryTest, LookUpsIgnoreTheCaseOfLettersOnly) {
  EXPECT_EQ(D.Translate("MEMO1"), "Page one");
  EXPECT_EQ(D.Translate("memo1"), "Page one");
  EXPECT_EQ(D.Translate("add spectrum"), "Spektrum addieren");
  EXPECT_EQ(D.Translate("Add  Spectrum"), "Add  Spectrum");  // the look-up key is not normalised
  EXPECT_EQ(D.Translate("Memo2"), "Memo2");                  // missing: the key as passed
  EXPECT_EQ(D.Translate(""), "");
}

TEST_F(DictionaryTest, ArgumentsFillNumberedPlaceholdersInOrder) {
  EXPECT_EQ(D.Translate("count", {"3", "10"}), "3 of 10");
  EXPECT_EQ(D.Translate("count", {"3"}), "3 of <%2%>");
  // An argument that brings in a later placeholder gets it replaced too.
  EXPECT_EQ(D.Translate("count", {"<%2%>", "x"}), "x of x");
  // A missing key takes arguments as well.
  EXPECT_EQ(D.Translate("<%1%>!", {"hi"}), "hi!");
}

TEST_F(DictionaryTest, WrittenFileHasMissingKeysFirstAndRoundTrips) {
  char Template[] = "/tmp/sumtrace-itl-XXXXXX";
  std::string Dir = ::mkdtemp(Template);
  std::string Old = std::filesystem::current_path().string();
  std::filesystem::current_path(Dir);

  TStringStream S("[k]=line\\nbreak|$$");
  {
    TPolyglot2000 W("");
    W.LoadFromStream(S);
    W.AutoCreateItlFile = true;
    W.Translate("Missing One");
    W.Translate("Missing One");
    W.Translate("MISSING ONE");  // another spelling is another line
    W.Translate("k");            // found: not recorded
    EXPECT_EQ(W.ItlFileName(), std::filesystem::path(ItlFileNameFor(ProgramPath())).filename().string());
  }  // written here
  std::string File = ReadFileToString(Dir + "/hostlink_tests.itl");
  EXPECT_EQ(File, "[Missing One]=Missing One|$$\r\n[MISSING ONE]=MISSING ONE|$$\r\n[k]=line\nbreak|$$\r\n");

  // The line feed that "\n" produced is written raw and comes back as a space.
  TStringStream Again(File);
  TPolyglot2000 R("");
  R.LoadFromStream(Again);
  EXPECT_EQ(R.Translate("k"), "line break");
  EXPECT_EQ(R.Translate("missing one"), "Missing One");

  // Without the flag nothing is recorded or written.
  std::filesystem::remove(Dir + "/hostlink_tests.itl");
  {
    TPolyglot2000 Quiet("");
    Quiet.Translate("absent");
    EXPECT_TRUE(Quiet.ItlLines.empty());
  }
  EXPECT_FALSE(std::filesystem::exists(Dir + "/hostlink_tests.itl"));
  std::filesystem::current_path(Old);
  std::filesystem::remove_all(Dir);
}

TEST(ItlFileName, ReplacesOrAppendsTheExtension) {
  struct TCase {
    const char* Program;
    const char* Itl;
  } Cases[] = {
      {"/usr/bin/sumtrace", "/usr/bin/sumtrace.itl"},
      {"/opt/Sumtrace.exe", "/opt/Sumtrace.itl"},
      {"/opt/v1.2/sumtrace", "/opt/v1.2/sumtrace.itl"},
      {"/home/u/.hidden", "/home/u/.hidden.itl"},
      {"sumtrace.bin", "sumtrace.itl"},
  };
  for (const TCase& C : Cases) EXPECT_EQ(ItlFileNameFor(C.Program), C.Itl);
}

// ---- translating objects through their published properties

class TTestItem : public TCollectionItem {
  SUMTRACE_CLASS(TTestItem)
  using TCollectionItem::TCollectionItem;
  const std::string& Caption() const { return FCaption; }
  void SetCaption(const std::string& V) { FCaption = V; }

private:
  std::string FCaption;
};

const TClassInfo& TTestItem::StaticClass() {
  static const TClassInfo Info = TClassBuilder<TTestItem>("TTestItem", &TCollectionItem::StaticClass())
      .Text("Caption", &TTestItem::Caption, &TTestItem::SetCaption);
  return Info;
}

// A settings object with a caption, of a class that is not an axis's.
class TOtherProps : public TPersistent {
  SUMTRACE_CLASS(TOtherProps)
  const std::string& Caption() const { return FCaption; }
  void SetCaption(const std::string& V) { FCaption = V; }

private:
  std::string FCaption = "PG_Other";
};

const TClassInfo& TOtherProps::StaticClass() {
  static const TClassInfo Info = TClassBuilder<TOtherProps>("TOtherProps", &TPersistent::StaticClass())
      .Text("Caption", &TOtherProps::Caption, &TOtherProps::SetCaption);
  return Info;
}

// Stands for a chart's axis settings: recognised by its class name.
class TAxisProps : public TOtherProps {
  SUMTRACE_CLASS(TAxisProps)
};

const TClassInfo& TAxisProps::StaticClass() {
  static const TClassInfo Info = TClassBuilder<TAxisProps>("TScaleProps", &TOtherProps::StaticClass());
  return Info;
}

class TTranslatable : public TComponent {
  SUMTRACE_CLASS(TTranslatable)
  explicit TTranslatable(TComponent* AOwner) : TComponent(AOwner) {}
  const std::string& Caption() const { return FCaption; }
  void SetCaption(const std::string& V) { FCaption = V; }
  const std::string& Hint() const { return FHint; }
  void SetHint(const std::string& V) { FHint = V; }
  const std::string& ReadOnly() const { return FReadOnly; }
  TStringList* Lines() { return &FLines; }
  TCollection* Items() { return &FItems; }
  TAxisProps* Axis() { return &FAxis; }
  TOtherProps* Other() { return &FOther; }
  int Count() const { return FCount; }
  void SetCount(int V) { FCount = V; }

private:
  std::string FCaption, FHint, FReadOnly = "PG_ReadOnly";
  TStringList FLines;
  TCollection FItems{[](TCollection* C) { return std::make_unique<TTestItem>(C); }};
  TAxisProps FAxis;
  TOtherProps FOther;
  int FCount = 0;
};

const TClassInfo& TTranslatable::StaticClass() {
  static const TClassInfo Info = TClassBuilder<TTranslatable>("TTranslatable", &TComponent::StaticClass())
      .Text("Caption", &TTranslatable::Caption, &TTranslatable::SetCaption)
      .Text("Hint", &TTranslatable::Hint, &TTranslatable::SetHint)
      .Text("ReadOnly", &TTranslatable::ReadOnly, nullptr)
      .Object("Lines", &TTranslatable::Lines)
      .Object("Items", &TTranslatable::Items)
      .Object("Axis", &TTranslatable::Axis)
      .Object("Other", &TTranslatable::Other)
      .Integer("Count", &TTranslatable::Count, &TTranslatable::SetCount);
  return Info;
}

TEST(TranslateComponent, ReplacesPrefixedTextsEverywhereButName) {
  TPolyglot2000 D("");
  TStringStream S("[exit]=Beenden|$$[reset]=Zur\xFC" "cksetzen|$$[axis]=Achse|$$[item one]=Eins|$$");
  D.LoadFromStream(S);
  D.AutoCreateItlFile = true;  // records the order in which missing keys were asked for

  TTranslatable Form(nullptr);
  Form.SetName("PG_Form");
  Form.SetCaption("PG_Exit");
  Form.SetHint("plain hint PG_not a prefix");
  Form.Lines()->Add("PG_First line");
  Form.Lines()->Add("not translated");
  Form.Lines()->Add("PG_Last line");
  static_cast<TTestItem*>(Form.Items()->Add())->SetCaption("PG_Item One");
  static_cast<TTestItem*>(Form.Items()->Add())->SetCaption("PG_Item Two");
  Form.Axis()->SetCaption("PG_Axis");
  auto* Child = new TTranslatable(&Form);
  Child->SetName("Child");
  Child->SetCaption("PG_Reset");
  Child->SetHint("pg_lower case prefix");
  auto* Grandchild = new TTranslatable(Child);
  Grandchild->SetCaption("PG_Deep");

  D.TranslateComponent(&Form);

  EXPECT_EQ(Form.Name(), "PG_Form");
  EXPECT_EQ(Form.Caption(), "Beenden");
  EXPECT_EQ(Form.Hint(), "plain hint PG_not a prefix");
  EXPECT_EQ(Form.ReadOnly(), "PG_ReadOnly");  // nothing to write it with
  EXPECT_EQ(Form.Lines()->Lines(), (std::vector<std::string>{"First line", "not translated", "Last line"}));
  EXPECT_EQ(static_cast<TTestItem*>(Form.Items()->Items(0))->Caption(), "Eins");
  EXPECT_EQ(static_cast<TTestItem*>(Form.Items()->Items(1))->Caption(), "Item Two");
  EXPECT_EQ(Form.Axis()->Caption(), "Achse");
  EXPECT_EQ(Form.Other()->Caption(), "PG_Other");  // not an axis: not descended into
  EXPECT_EQ(Child->Caption(), "Zur\xFC" "cksetzen");
  EXPECT_EQ(Child->Hint(), "pg_lower case prefix");
  EXPECT_EQ(Grandchild->Caption(), "Deep");

  // The form first (its list from the last line up), then its components in order;
  // the child's axis still had its default caption.
  EXPECT_EQ(D.ItlLines, (std::vector<std::string>{"[Last line]=Last line|$$", "[First line]=First line|$$",
                                                  "[Item Two]=Item Two|$$", "[Other]=Other|$$", "[Deep]=Deep|$$"}));
  D.AutoCreateItlFile = false;

  // Once translated, the prefix is gone: a second pass changes nothing.
  D.TranslateComponent(&Form);
  EXPECT_EQ(Form.Caption(), "Beenden");
  EXPECT_EQ(Grandchild->Caption(), "Deep");
}

TEST(TranslateComponent, NothingToTranslateIsHarmless) {
  TPolyglot2000 D("");
  D.TranslateComponent(nullptr);
  D.TranslateObject(nullptr);
  TTranslatable Empty(nullptr);
  D.TranslateComponent(&Empty);
  EXPECT_EQ(Empty.Caption(), "");
}

} // namespace
} // namespace sumtrace

namespace sumtrace {
namespace {

// The translation files that ship with the program hold every text it asks for.
TEST(ShippedTranslations, HoldEveryCaptionPageAndSetting) {
  const std::vector<std::string> Keys = {
      "Spectrum accumulation", "Exit", "Next", "Reset", "About", "Add Spectrum", "Animation", "Restart",
      "Nr. of spectra", "Signal/Noise Ratio", "HomePage", "OK", "memo1", "memo2", "memo3", "memo4",
      "HomePageURL", "$dlglanguage$",
      "Copyright \xA9 the Sumtrace developers. Free software under the MIT licence."};
  struct TCase {
    const char* File;
    const char* Language;
  } Cases[] = {{"app/sumtrace.itl", "lgenglish"}, {"app/sumtrace.de.itl", "lggerman"}};
  for (const TCase& C : Cases) {
    TPolyglot2000 D("");
    TFileStream S(std::string(SUMTRACE_SOURCE_DIR) + "/" + C.File, fmOpenRead);
    D.LoadFromStream(S);
    EXPECT_EQ(D.KeyList.size(), Keys.size()) << C.File;
    for (const std::string& K : Keys) {
      EXPECT_NE(std::find(D.KeyList.begin(), D.KeyList.end(), LowerCase(K)), D.KeyList.end()) << C.File << ": " << K;
      EXPECT_FALSE(D.Translate(K).empty()) << C.File << ": " << K;
    }
    EXPECT_EQ(LowerCase(D.Translate("$dlglanguage$")), C.Language) << C.File;
    for (int Step = 1; Step <= 4; ++Step) {
      std::string Page = D.Translate("memo" + std::to_string(Step));
      EXPECT_NE(Page.find("<b>"), std::string::npos) << C.File << " page " << Step;
      EXPECT_EQ(Page.find('\n'), std::string::npos) << "line ends in a page become spaces";
    }
    // The home page is the guide to the lesson, a page that ships beside the file.
    const std::string Guide = D.Translate("HomePageURL");
    EXPECT_EQ(Guide.rfind("lesson-guide.", 0), 0u) << C.File;
    EXPECT_TRUE(std::filesystem::is_regular_file(std::string(SUMTRACE_SOURCE_DIR) + "/app/" + Guide)) << Guide;
  }
}

} // namespace
} // namespace sumtrace
