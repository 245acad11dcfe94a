#include "app/MainForm.h"

#include <cstddef>
#include <cstdio>
#include <cstdlib>

#include "app/AboutForm.h"
#include "app/CommandLine.h"
#include "app/Glyphs.h"
#include "app/LessonLinks.h"
#include "chart/ZAzuva.h"
#include "hostlink/TalvoraDemon.h"
#include "htmlview/viewer/HTMLViewer.h"
#include "platform/core/ClassBuilder.h"
#include "platform/core/StrUtils.h"
#include "platform/ui/Application.h"
#include "platform/ui/Label.h"
#include "platform/ui/Menus.h"
#include "platform/ui/Panel.h"
#include "platform/ui/Screen.h"
#include "platform/ui/SpeedButton.h"
#include "platform/ui/Timer.h"
#include "widgets/RasterLab.h"

namespace sumtrace {

// The stored layout, embedded at build time from app/MainForm.layout.
extern const char MainFormLayout[];
extern const std::size_t MainFormLayout_size;

const TClassInfo& TForm1::StaticClass() {
  static const TClassInfo Info = TClassBuilder<TForm1>("TForm1", &TForm::StaticClass()).Creatable();
  return Info;
}
SUMTRACE_REGISTER_CLASS(TForm1)
SUMTRACE_REGISTER_LAYOUT(TForm1, MainFormLayout, MainFormLayout_size)

TForm1::TForm1(TComponent* AOwner) : TForm(AOwner) {
  Handlers().Add("FormCreate", this, &TForm1::FormCreate);
  Handlers().Add("FormShow", this, &TForm1::FormShow);
  Handlers().Add("SBExitClick", this, &TForm1::SBExitClick);
  Handlers().Add("SBNextClick", this, &TForm1::SBNextClick);
  Handlers().Add("SBResetClick", this, &TForm1::SBResetClick);
  Handlers().Add("SBAboutClick", this, &TForm1::SBAboutClick);
  Handlers().Add("SBRestartClick", this, &TForm1::SBRestartClick);
  Handlers().Add("SBSingleStepsClick", this, &TForm1::SBSingleStepsClick);
  Handlers().Add("SBAnimationClick", this, &TForm1::SBAnimationClick);
  Handlers().Add("Timer1Timer", this, &TForm1::Timer1Timer);
  Handlers().Add("S1Click", this, &TForm1::S1Click);
  Handlers().Add("Zoom1Click", this, &TForm1::Zoom1Click);
  Handlers().Add("Pan1Click", this, &TForm1::Pan1Click);
  Handlers().Add("CliDemonParamsChange", this, &TForm1::CliDemonParamsChange);
  Handlers().Add("HTMLViewHotSpotCovered", this, &TForm1::HTMLViewHotSpotCovered);
  Handlers().Add("HTMLViewHotSpotClick", this, &TForm1::HTMLViewHotSpotClick);

  BindField("Panel1", Panel1);
  BindField("SBExit", SBExit);
  BindField("SBNext", SBNext);
  BindField("SBReset", SBReset);
  BindField("SBAbout", SBAbout);
  BindField("RCSpectr", RCSpectr);
  BindField("RCSigNoise", RCSigNoise);
  BindField("Label2", Label2);
  BindField("RLabNumSpec", RLabNumSpec);
  BindField("Label1", Label1);
  BindField("RLabSigNoise", RLabSigNoise);
  BindField("SBSingleSteps", SBSingleSteps);
  BindField("SBAnimation", SBAnimation);
  BindField("SBRestart", SBRestart);
  BindField("HTMLView", HTMLView);
  BindField("Timer1", Timer1);
  BindField("PopMen", PopMen);
  BindField("S1", S1);
  BindField("Zoom1", Zoom1);
  BindField("Pan1", Pan1);
  BindField("CliDemon", CliDemon);
  // The shortcuts work wherever the focus is.
  SetKeyPreview(true);
}

TForm1::~TForm1() {
  // The experiment refers to the window's components, which go with the window.
  FExperiment.reset();
}

void TForm1::Loaded() {
  TForm::Loaded();
  AssignPictures();
  // The form is loaded before the host link, which keeps the program to one
  // instance when it is loaded.
  auto* Demon = dynamic_cast<TkdbDemonClient*>(FindComponent("CliDemon"));
  if (!Demon) return;
  if (Application->Headless()) {
    // A window without a screen (the snapshot mode, the tests) is not an instance a
    // learner could start twice: it keeps out of the single-instance rule, so that a
    // snapshot can be made while the program is open and headless runs side by side
    // do not end each other.
    Demon->SetMultiStart(true);
  } else {
    // A second start ends before its window shows; it says why, so that whoever
    // started it is not left wondering, and ends as a success.
    Demon->OnEndProcess = [Demon] {
      std::fputs(AlreadyRunningText(Demon->ToldFirstInstance()).c_str(), stderr);
      std::fflush(nullptr);
      std::_Exit(0);
    };
  }
}

void TForm1::AssignPictures() {
  // The layout holds no pictures: the glyphs are drawn in code and given to the
  // buttons as soon as the layout has been read.
  struct TGlyphUse {
    const char* Button;
    TAppGlyph Kind;
    bool TwoState;
  };
  static constexpr TGlyphUse Uses[] = {
      {"SBExit", agExit, false},     {"SBNext", agNext, true},           {"SBReset", agReset, true},
      {"SBAbout", agAbout, true},    {"SBAnimation", agAnimation, true},
  };
  for (const TGlyphUse& U : Uses) {
    auto* B = dynamic_cast<TSpeedButton*>(FindComponent(U.Button));
    if (!B) continue;
    std::unique_ptr<TBitmap> G = MakeButtonGlyph(U.Kind, U.TwoState);
    B->SetGlyph(G.get());
    B->SetNumGlyphs(U.TwoState ? 2 : 1);
  }
  std::unique_ptr<TBitmap> I = MakeWindowIcon();
  SetIcon(I.get());
}

// ------------------------------------------------------------------ start-up

void TForm1::FormCreate(TObject*) {
  // The experiment works on the components the layout made.
  TExperimentControls C;
  C.RCSpectr = RCSpectr;
  C.RCSigNoise = RCSigNoise;
  C.RLabNumSpec = RLabNumSpec;
  C.RLabSigNoise = RLabSigNoise;
  C.Timer1 = Timer1;
  C.SBSingleSteps = SBSingleSteps;
  C.SBAnimation = SBAnimation;
  C.SBNext = SBNext;
  C.SBRestart = SBRestart;
  FExperiment = std::make_unique<TAccumulationExperiment>(C);
  FExperiment->ShowStep = [this] { ShowStep(); };

  // A hint stays up for ten seconds.
  Application->SetHintHidePause(10000);
}

void TForm1::FormShow(TObject*) {
  ResetDemo();
  if (!FrmAbout) return;
  FillAboutBox();
  // The window's showing completes when the learner closes the about box.
  FrmAbout->ShowModal();
}

void TForm1::FillAboutBox() {
  FrmAbout->LblName->SetCaption(ProgramName);
  FrmAbout->LblVersion->SetCaption(std::string("Version ") + ProgramVersion);
  TPolyglot2000* Dictionary = CliDemon->Dictionary.get();
  FrmAbout->HomePageTarget = Dictionary->Translate("HomePageURL");
  const std::string Language = LowerCase(Dictionary->Translate("$dlglanguage$"));
  Dictionary->TranslateComponent(FrmAbout);
  // The texts of the chosen language replace whatever the dictionary gave.
  const TAboutTexts& Texts = AboutTexts(Language == "lggerman");
  FrmAbout->LblWebSite->SetCaption(Texts.WebSite);
  FrmAbout->LblDescription->SetCaption(Texts.Description);
  FrmAbout->SetSimulationsPage(Texts.SimulationsPage);
}

void TForm1::ResetDemo() { FExperiment->ResetDemo(); }

// ------------------------------------------------------------------ buttons

void TForm1::SBExitClick(TObject*) { Application->Terminate(); }

void TForm1::SBResetClick(TObject*) { ResetDemo(); }

void TForm1::SBRestartClick(TObject*) { FExperiment->SBRestartClick(); }

void TForm1::SBAboutClick(TObject*) {
  if (FrmAbout) FrmAbout->ShowModal();
}

void TForm1::SBSingleStepsClick(TObject*) {
  Timer1->SetEnabled(false);
  FExperiment->AddSpectrum();
  FExperiment->UpdateSigNoise();
}

void TForm1::SBAnimationClick(TObject*) {
  // The button has already flipped its Down state.
  if (SBAnimation->Down()) {
    FExperiment->EnableAdding(SBSingleSteps, false);
    Timer1->SetEnabled(true);
  } else {
    FExperiment->EnableAdding(SBSingleSteps, true);
    Timer1->SetEnabled(false);
  }
}

void TForm1::Timer1Timer(TObject*) {
  FExperiment->AddSpectrum();
  FExperiment->UpdateSigNoise();
}

void TForm1::CliDemonParamsChange(TObject*) { Application->BringToFront(); }

// ------------------------------------------------------------------ the pane's links

// The pane recolours a link under the pointer by itself; there is nothing more to do.
void TForm1::HTMLViewHotSpotCovered(TObject*, const std::string&) {}

void TForm1::HTMLViewHotSpotClick(TObject*, const std::string& SRC, bool& Handled) {
  // The pane never follows a link itself: pages open in the desktop's browser.
  Handled = true;
  const TCursor Saved = Screen->Cursor();
  Screen->SetCursor(crAppStart);
  Application->ProcessMessages();
  // A link the desktop cannot open is simply not opened.
  OpenLessonLink(SRC);
  Screen->SetCursor(Saved);
}

// ------------------------------------------------------------------ zoom menu

void TForm1::S1Click(TObject*) {
  // Back to the plain pointer and the full spectrum; the vertical range leaves a
  // little room below the base line and above the highest band.
  RCSpectr->SetMouseAction(maNone);
  RCSpectr->Scale1X()->SetRangeLow(5);
  RCSpectr->Scale1X()->SetRangeHigh(-0.2);
  RCSpectr->Scale1Y()->SetRangeHigh(1.02);
  RCSpectr->Scale1Y()->SetRangeLow(-0.1);
}

void TForm1::Zoom1Click(TObject*) { RCSpectr->SetMouseAction(maZoomWindPos); }

void TForm1::Pan1Click(TObject*) { RCSpectr->SetMouseAction(maPan); }

// ------------------------------------------------------------------ steps

void TForm1::SBNextClick(TObject*) {
  ++FExperiment->CurrentStep;
  ShowStep();
}

void TForm1::ShowStep() {
  const uint16_t Step = FExperiment->CurrentStep;
  if (Step < 1 || Step > 4) return;
  // The page comes from the translation; a page it lacks shows as its key.
  FPageText = CliDemon->Dictionary->Translate("memo" + std::to_string(Step));
  HTMLView->LoadHtmlText(FPageText);
  switch (Step) {
    case 1:
      // One noisy spectrum; the S/N chart waits, greyed out.
      SBSingleSteps->SetVisible(false);
      RCSigNoise->Font()->SetColor(clGray);
      RCSigNoise->SetChartColor(clSilver);
      RCSigNoise->Scale1X()->SetColorScale(clGray);
      SBAnimation->SetVisible(false);
      break;
    case 2:
      // Adding spectra one at a time.
      SBSingleSteps->SetVisible(true);
      break;
    case 3:
      // The animation.
      FExperiment->EnableAdding(SBSingleSteps, true);
      SBAnimation->SetVisible(true);
      SBAnimation->SetDown(false);
      break;
    case 4:
      // The S/N chart comes alive and the experiment starts afresh.
      RCSigNoise->Font()->SetColor(clBlack);
      RCSigNoise->SetChartColor(clWhite);
      RCSigNoise->Scale1X()->SetColorScale(clBlack);
      SBNext->SetEnabled(false);
      SBRestart->SetVisible(true);
      FExperiment->EnableAdding(SBSingleSteps, !SBAnimation->Down());
      SBAnimation->SetVisible(true);
      SBRestartClick(this);
      break;
    default: break;
  }
}

} // namespace sumtrace
