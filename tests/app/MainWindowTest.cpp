// The main window driven like a learner drives it: the start, the four steps, adding
// spectra, the animation, reset and restart, and the zoom menu of the spectrum chart.

#include "MainWindowFixture.h"

namespace sumtrace::test {
namespace {

TEST(MainWindowLayout, ComponentsAndSettingsBeforeTheFirstShowing) {
  TScratchEnvironment Env;
  TForm1* Form = nullptr;
  Application->CreateForm(&Form);
  ASSERT_NE(Form, nullptr);
  // The window.
  EXPECT_EQ(Form->Name(), "Form1");
  EXPECT_EQ(Form->ClientWidth(), 484);
  EXPECT_EQ(Form->ClientHeight(), 592);
  EXPECT_EQ(Form->BorderStyle(), bsDialog);
  EXPECT_EQ(Form->BorderIcons(), (TBorderIcons{biSystemMenu, biMinimize}));
  EXPECT_EQ(Form->Position(), poScreenCenter);
  EXPECT_FALSE(Form->Scaled());
  EXPECT_EQ(Form->Color(), clBtnFace);
  EXPECT_EQ(Form->Font()->Name(), "Arial");
  EXPECT_EQ(Form->Font()->Height(), -13);
  EXPECT_EQ(Form->Font()->Color(), clBlack);
  EXPECT_EQ(Form->Icon()->Width(), AppIconSize);
  // Captions lose their prefix (the test program has no translation file).
  EXPECT_EQ(Form->Caption(), "Spectrum accumulation");
  struct TCaption {
    TControl* Control;
    const char* Text;
  };
  const TCaption Captions[] = {
      {Form->SBExit, "Exit"},          {Form->SBNext, "Next"},
      {Form->SBReset, "Reset"},        {Form->SBAbout, "About"},
      {Form->Label2, "Nr. of spectra"}, {Form->Label1, "Signal/Noise Ratio"},
      {Form->SBSingleSteps, "Add Spectrum"}, {Form->SBAnimation, "Animation"},
      {Form->SBRestart, "Restart"},
  };
  for (const TCaption& C : Captions) EXPECT_EQ(C.Control->Caption(), C.Text) << C.Control->Name();
  // The displays show their stored text until the window is shown.
  EXPECT_EQ(Form->RLabNumSpec->Text(), "0.0");
  EXPECT_EQ(Form->RLabSigNoise->Text(), "0.0");
  for (TRasterLab* D : {Form->RLabNumSpec, Form->RLabSigNoise}) {
    EXPECT_EQ(D->DotSize(), 2);
    EXPECT_EQ(D->DotSpacing(), 1);
    EXPECT_EQ(D->ColorDotOn(), clWhite);
    EXPECT_EQ(D->ColorDotOff(), clNavy);
    EXPECT_EQ(D->ColorLabBakG(), clBlack);
    EXPECT_EQ(D->CharBlockMode(), rdbmRaster);
    EXPECT_EQ(D->ScrollMode(), rdsmOff);
    EXPECT_TRUE(D->AutoHeight());
    EXPECT_TRUE(D->AutoCenter());
  }
  // The timer runs from its creation until the first showing stops it.
  EXPECT_EQ(Form->Timer1->Interval(), 10u);
  EXPECT_TRUE(Form->Timer1->Enabled());
  // The animation button toggles by itself.
  EXPECT_EQ(Form->SBAnimation->GroupIndex(), 999);
  EXPECT_TRUE(Form->SBAnimation->AllowAllUp());
  // Glyphs: two-state where the button has a disabled look of its own.
  struct TGlyphCase {
    TSpeedButton* Button;
    int NumGlyphs;
  };
  for (TGlyphCase G : {TGlyphCase{Form->SBExit, 1}, TGlyphCase{Form->SBNext, 2}, TGlyphCase{Form->SBReset, 2},
                       TGlyphCase{Form->SBAbout, 2}, TGlyphCase{Form->SBAnimation, 2}}) {
    EXPECT_EQ(G.Button->NumGlyphs(), G.NumGlyphs) << G.Button->Name();
    EXPECT_EQ(G.Button->Glyph()->Width(), AppGlyphSize * G.NumGlyphs) << G.Button->Name();
  }
  EXPECT_TRUE(Form->SBSingleSteps->Glyph()->Empty());
  // The spectrum chart's menu, hint and settings; the S/N chart has no menu.
  EXPECT_EQ(Form->RCSpectr->PopupMenu(), Form->PopMen);
  EXPECT_EQ(Form->RCSigNoise->PopupMenu(), nullptr);
  EXPECT_EQ(Form->RCSpectr->Hint(), "popup menu for zoom is available(right mouse button)");
  EXPECT_TRUE(Form->RCSpectr->ShowHint());
  ASSERT_EQ(Form->PopMen->Items()->Count(), 3);
  EXPECT_EQ(Form->PopMen->Items()->Items(0), Form->S1);
  EXPECT_EQ(Form->S1->Caption(), "Scale(1:1)");
  EXPECT_EQ(Form->Zoom1->Caption(), "Zoom");
  EXPECT_EQ(Form->Pan1->Caption(), "Pan");
  for (TZAzuva* C : {Form->RCSpectr, Form->RCSigNoise}) {
    EXPECT_EQ(C->MarginLeft(), 40);
    EXPECT_EQ(C->MarginRight(), 20);
    EXPECT_EQ(C->MarginTop(), 20);
    EXPECT_EQ(C->MarginBottom(), 40);
    EXPECT_EQ(C->GridStyle(), gsNone);
    EXPECT_EQ(C->MouseAction(), maNone);
    EXPECT_EQ(C->AllocSize(), 1000);
    EXPECT_TRUE(C->AutoRedraw());
    EXPECT_FALSE(C->Scale2X()->Visible());
    EXPECT_FALSE(C->Scale4Y()->Visible());
  }
  EXPECT_EQ(Form->RCSpectr->Scale1X()->RangeLow(), 5);
  EXPECT_EQ(Form->RCSpectr->Scale1X()->RangeHigh(), -0.2);
  EXPECT_EQ(Form->RCSpectr->Scale1Y()->RangeHigh(), 1);
  EXPECT_EQ(Form->RCSigNoise->Scale1X()->RangeHigh(), 1000);
  EXPECT_EQ(Form->RCSigNoise->Scale1Y()->RangeHigh(), 50);
  // The host link as the program configures it.
  EXPECT_TRUE(Form->CliDemon->AutoTranslate());
  EXPECT_FALSE(Form->CliDemon->AutoCreateItlFile());
  EXPECT_FALSE(Form->CliDemon->UseTalvoraServer());
  EXPECT_TRUE(static_cast<bool>(Form->CliDemon->OnParamsChange));
  // The explanation pane.
  THTMLViewer* Pane = Form->HTMLView;
  EXPECT_EQ(Pane->Align(), alBottom);
  EXPECT_EQ(Pane->DefBackground(), clInfoBk);
  EXPECT_EQ(Pane->BorderStyle(), htSingle);
  EXPECT_EQ(Pane->HistoryMaxCount(), 0);
  EXPECT_EQ(Pane->DefFontName(), "Microsoft Sans Serif");
  EXPECT_EQ(Pane->DefFontSize(), 8);
  EXPECT_EQ(Pane->DefPreFontName(), "Courier New");
  EXPECT_EQ(Pane->DefOverLinkColor(), clRed);
  EXPECT_TRUE(Pane->NoSelect());
  EXPECT_EQ(Pane->ScrollBars(), ssNone);
  EXPECT_EQ(Pane->htOptions(), (ThtmlViewerOptions{htOverLinksActive, htPrintTableBackground, htPrintMonochromeBlack}));
  EXPECT_TRUE(static_cast<bool>(Pane->OnHotSpotCovered));
  EXPECT_TRUE(static_cast<bool>(Pane->OnHotSpotClick));
  // FormCreate: a hint stays up for ten seconds.
  EXPECT_EQ(Application->HintHidePause(), 10000);
  delete Form;
  Application->ResetTerminated();
}

TEST_F(MainWindow, AfterStartStepOneWithOneSpectrum) {
  EXPECT_EQ(Form->CurrentStep(), 1);
  EXPECT_EQ(Form->NumSpectra(), 1);
  EXPECT_EQ(Form->RLabNumSpec->Text(), "1");
  EXPECT_EQ(Form->RLabSigNoise->Text(), "1.5");
  EXPECT_FALSE(Form->Timer1->Enabled());
  EXPECT_FALSE(Form->SBSingleSteps->Visible());
  EXPECT_FALSE(Form->SBAnimation->Visible());
  EXPECT_FALSE(Form->SBRestart->Visible());
  EXPECT_TRUE(Form->SBNext->Enabled());
  // The step's page was asked for; without a dictionary entry it is the key.
  EXPECT_EQ(Form->PageText(), "memo1");
  // The averaged spectrum and the grey reference curve are in the charts.
  EXPECT_GT(Form->RCSpectr->ItemCount(), 400);
  EXPECT_EQ(Form->RCSigNoise->Items()[0].Color, RGB(160, 160, 160));
}

// What each step offers; Next moves 1 -> 2 -> 3 -> 4.
struct TStepButtons {
  int Step;
  bool AddVisible, AddEnabled, AnimationVisible, AnimationDown, RestartVisible, NextEnabled;
  TColor SigNoiseChart;
};
const TStepButtons StepTable[] = {
    {1, false, true, false, false, false, true, clSilver},
    {2, true, true, false, false, false, true, clSilver},
    {3, true, true, true, false, false, true, clSilver},
    {4, true, true, true, false, true, false, clWhite},
};

TEST_F(MainWindow, NextLeadsThroughTheStepsWithTheirButtons) {
  for (const TStepButtons& S : StepTable) {
    GoToStep(S.Step);
    SCOPED_TRACE("step " + std::to_string(S.Step));
    EXPECT_EQ(Form->SBSingleSteps->Visible(), S.AddVisible);
    EXPECT_EQ(Form->SBSingleSteps->Enabled(), S.AddEnabled);
    EXPECT_EQ(Form->SBAnimation->Visible(), S.AnimationVisible);
    EXPECT_EQ(Form->SBAnimation->Down(), S.AnimationDown);
    EXPECT_EQ(Form->SBRestart->Visible(), S.RestartVisible);
    EXPECT_EQ(Form->SBNext->Enabled(), S.NextEnabled);
    EXPECT_EQ(Form->PageText(), "memo" + std::to_string(S.Step));
    // The S/N chart is greyed out until step 4; only its horizontal axis changes colour.
    const bool Bright = S.Step == 4;
    EXPECT_EQ(Form->RCSigNoise->ChartColor(), S.SigNoiseChart);
    EXPECT_EQ(Form->RCSigNoise->Font()->Color(), Bright ? clBlack : clGray);
    EXPECT_EQ(Form->RCSigNoise->Scale1X()->ColorScale(), Bright ? clBlack : clGray);
    EXPECT_EQ(Form->RCSigNoise->Scale1Y()->ColorScale(), clBlack);
    const TPoint O = Form->RCSigNoise->FormOffset();
    EXPECT_EQ(At(O.X + 100, O.Y + 40), ColorToRGB(S.SigNoiseChart));
  }
  // Step 4 restarted the experiment: one spectrum, and the measured curve begins.
  EXPECT_EQ(Form->NumSpectra(), 1);
  EXPECT_EQ(Form->RLabSigNoise->Text(), "1.5");
  // Next is disabled at step 4; Reset goes back to step 1 from there.
  Next();
  EXPECT_EQ(Form->CurrentStep(), 4);
  Click(Form->SBReset);
  EXPECT_EQ(Form->CurrentStep(), 1);
  EXPECT_TRUE(Form->SBNext->Enabled());
  EXPECT_FALSE(Form->SBRestart->Visible());
  EXPECT_EQ(Form->RCSigNoise->ChartColor(), clSilver);
}

TEST_F(MainWindow, AddSpectrumAddsOneAndHiddenButtonsTakeNoClicks) {
  // In step 1 the button is hidden: a click where it would be does nothing.
  Click(Form->SBSingleSteps);
  EXPECT_EQ(Form->NumSpectra(), 1);
  GoToStep(2);
  for (int N = 2; N <= 4; ++N) {
    Click(Form->SBSingleSteps);
    EXPECT_EQ(Form->NumSpectra(), N);
    EXPECT_EQ(Form->RLabNumSpec->Text(), std::to_string(N));
  }
  // In steps 1 to 3 the S/N chart holds only its reference curve and the move to
  // where the measured curve will start.
  ASSERT_EQ(Form->RCSigNoise->ItemCount(), 4001 + 1);
  EXPECT_EQ(Form->RCSigNoise->Items()[4001].Kind, ikMoveTo);
}

TEST_F(MainWindow, AnimationRunsOnTheTimerAndStopsAt999) {
  GoToStep(3);
  Application->SetManualClock(true);
  Click(Form->SBAnimation);
  EXPECT_TRUE(Form->SBAnimation->Down());
  EXPECT_TRUE(Form->Timer1->Enabled());
  EXPECT_FALSE(Form->SBSingleSteps->Enabled());
  // One spectrum per 10 ms.
  Application->AdvanceTime(100);
  EXPECT_EQ(Form->NumSpectra(), 11);
  // Add Spectrum stays disabled: a click on it does nothing.
  Click(Form->SBSingleSteps);
  EXPECT_EQ(Form->NumSpectra(), 11);
  Application->AdvanceTime(20000);
  EXPECT_EQ(Form->NumSpectra(), 999);
  EXPECT_EQ(Form->RLabNumSpec->Text(), "999");
  EXPECT_FALSE(Form->Timer1->Enabled());
  EXPECT_FALSE(Form->SBSingleSteps->Enabled());
  EXPECT_FALSE(Form->SBAnimation->Enabled());
  EXPECT_TRUE(Form->SBAnimation->Down());
  // Neither button adds more.
  Click(Form->SBAnimation);
  Click(Form->SBSingleSteps);
  Application->AdvanceTime(100);
  EXPECT_EQ(Form->NumSpectra(), 999);
}

// The count stops at 999: once it is reached, no step offers the two buttons that
// add spectra again until a restart empties it.
TEST_F(MainWindow, AtTheLimitNextKeepsAddingDisabledUntilTheRestart) {
  GoToStep(2);
  while (Form->NumSpectra() < 999 && Form->SBSingleSteps->Enabled()) Click(Form->SBSingleSteps);
  ASSERT_EQ(Form->NumSpectra(), 999);
  EXPECT_FALSE(Form->SBSingleSteps->Enabled());
  // Step 3 shows Add Spectrum and the Animation button (up), both disabled.
  Next();
  ASSERT_EQ(Form->CurrentStep(), 3);
  EXPECT_TRUE(Form->SBSingleSteps->Visible());
  EXPECT_FALSE(Form->SBSingleSteps->Enabled());
  EXPECT_TRUE(Form->SBAnimation->Visible());
  EXPECT_FALSE(Form->SBAnimation->Down());
  EXPECT_FALSE(Form->SBAnimation->Enabled());
  Application->SetManualClock(true);
  Click(Form->SBSingleSteps);
  Click(Form->SBAnimation);
  Application->AdvanceTime(100);
  EXPECT_FALSE(Form->SBAnimation->Down());
  EXPECT_FALSE(Form->Timer1->Enabled());
  EXPECT_EQ(Form->NumSpectra(), 999);
  EXPECT_EQ(Form->RLabNumSpec->Text(), "999");
  // Step 4 restarts the experiment, which offers both again.
  Next();
  ASSERT_EQ(Form->CurrentStep(), 4);
  EXPECT_EQ(Form->NumSpectra(), 1);
  EXPECT_TRUE(Form->SBSingleSteps->Enabled());
  EXPECT_TRUE(Form->SBAnimation->Enabled());
  Click(Form->SBSingleSteps);
  EXPECT_EQ(Form->NumSpectra(), 2);
}

TEST_F(MainWindow, NextToStepFourAfterTheAnimationReached999StartsAfresh) {
  GoToStep(3);
  Application->SetManualClock(true);
  Click(Form->SBAnimation);
  Application->AdvanceTime(20000);
  ASSERT_EQ(Form->NumSpectra(), 999);
  ASSERT_TRUE(Form->SBAnimation->Down());
  Next();
  ASSERT_EQ(Form->CurrentStep(), 4);
  EXPECT_EQ(Form->NumSpectra(), 1);
  EXPECT_EQ(Form->RLabNumSpec->Text(), "1");
  EXPECT_TRUE(Form->SBSingleSteps->Enabled());
  EXPECT_TRUE(Form->SBAnimation->Visible());
  EXPECT_TRUE(Form->SBAnimation->Enabled());
  EXPECT_FALSE(Form->SBAnimation->Down());
  EXPECT_FALSE(Form->Timer1->Enabled());
  // The animation runs again from one spectrum.
  Click(Form->SBAnimation);
  Application->AdvanceTime(100);
  EXPECT_EQ(Form->NumSpectra(), 11);
}

TEST_F(MainWindow, ReleasingAnimationStopsTheTimerAndEnablesAddSpectrum) {
  GoToStep(3);
  Application->SetManualClock(true);
  Click(Form->SBAnimation);
  Application->AdvanceTime(50);
  const int Count = Form->NumSpectra();
  EXPECT_EQ(Count, 6);
  Click(Form->SBAnimation);
  EXPECT_FALSE(Form->SBAnimation->Down());
  EXPECT_FALSE(Form->Timer1->Enabled());
  EXPECT_TRUE(Form->SBSingleSteps->Enabled());
  Application->AdvanceTime(100);
  EXPECT_EQ(Form->NumSpectra(), Count);
  // Add Spectrum also stops a running animation's timer.
  Click(Form->SBAnimation);
  Form->SBSingleStepsClick(Form->SBSingleSteps);
  EXPECT_FALSE(Form->Timer1->Enabled());
  EXPECT_EQ(Form->NumSpectra(), Count + 1);
}

TEST_F(MainWindow, NextToStepFourWhileAnimatingRestartsAndStops) {
  GoToStep(3);
  Application->SetManualClock(true);
  Click(Form->SBAnimation);
  Application->AdvanceTime(200);
  ASSERT_GT(Form->NumSpectra(), 10);
  Next();
  EXPECT_EQ(Form->CurrentStep(), 4);
  EXPECT_EQ(Form->NumSpectra(), 1);
  EXPECT_TRUE(Form->SBSingleSteps->Enabled());
  EXPECT_FALSE(Form->SBAnimation->Down());
  EXPECT_FALSE(Form->Timer1->Enabled());
  Application->AdvanceTime(100);
  EXPECT_EQ(Form->NumSpectra(), 1);
  // From now on each spectrum adds a red segment to the S/N chart.
  const int Items = Form->RCSigNoise->ItemCount();
  Click(Form->SBSingleSteps);
  Click(Form->SBSingleSteps);
  EXPECT_EQ(Form->RCSigNoise->ItemCount(), Items + 2);
  EXPECT_EQ(Form->RCSigNoise->Items()[Items + 1].Color, clRed);
  EXPECT_EQ(Form->RCSigNoise->Items()[Items + 1].X, 3);
}

TEST_F(MainWindow, RestartKeepsTheStepAndStartsAfresh) {
  GoToStep(4);
  for (int I = 0; I < 8; ++I) Click(Form->SBSingleSteps);
  EXPECT_EQ(Form->RLabSigNoise->Text(), "4.5");   // calibrated at nine spectra
  Click(Form->SBRestart);
  EXPECT_EQ(Form->CurrentStep(), 4);
  EXPECT_EQ(Form->NumSpectra(), 1);
  EXPECT_EQ(Form->RLabNumSpec->Text(), "1");
  EXPECT_EQ(Form->RLabSigNoise->Text(), "1.5");
}

TEST_F(MainWindow, ZoomMenuZoomsAndScaleOneToOneRestores) {
  ChooseFromChartMenu(Form->Zoom1);
  EXPECT_EQ(Form->RCSpectr->MouseAction(), maZoomWindPos);
  // A window dragged over the middle of the chart area becomes the visible range.
  DragOnSpectrum(Point(140, 50), Point(300, 150));
  TScaleProps* X = Form->RCSpectr->Scale1X();
  TScaleProps* Y = Form->RCSpectr->Scale1Y();
  EXPECT_LT(X->RangeLow(), 5);
  EXPECT_GT(X->RangeHigh(), -0.2);
  EXPECT_GT(X->RangeLow(), X->RangeHigh());   // still running backwards
  EXPECT_GT(Y->RangeLow(), 0);
  EXPECT_LT(Y->RangeHigh(), 1);
  // Each window after it zooms further in.
  const double Span = X->RangeLow() - X->RangeHigh();
  DragOnSpectrum(Point(100, 40), Point(300, 160));
  EXPECT_LT(X->RangeLow() - X->RangeHigh(), Span);

  ChooseFromChartMenu(Form->S1);
  EXPECT_EQ(Form->RCSpectr->MouseAction(), maNone);
  EXPECT_EQ(X->RangeLow(), 5);
  EXPECT_EQ(X->RangeHigh(), -0.2);
  EXPECT_EQ(Y->RangeLow(), -0.1);
  EXPECT_EQ(Y->RangeHigh(), 1.02);
  // Back at the plain pointer a drag changes nothing.
  DragOnSpectrum(Point(140, 50), Point(300, 150));
  EXPECT_EQ(X->RangeLow(), 5);
  EXPECT_EQ(Y->RangeLow(), -0.1);
}

TEST_F(MainWindow, ResetRestoresOnlyTheHorizontalRangeAndRestartKeepsTheZoom) {
  GoToStep(4);
  ChooseFromChartMenu(Form->Zoom1);
  DragOnSpectrum(Point(140, 50), Point(300, 150));
  TScaleProps* X = Form->RCSpectr->Scale1X();
  TScaleProps* Y = Form->RCSpectr->Scale1Y();
  const double XLow = X->RangeLow(), XHigh = X->RangeHigh(), YLow = Y->RangeLow(), YHigh = Y->RangeHigh();
  ASSERT_NE(XLow, 5);
  Click(Form->SBRestart);
  EXPECT_EQ(X->RangeLow(), XLow);
  EXPECT_EQ(X->RangeHigh(), XHigh);
  EXPECT_EQ(Y->RangeLow(), YLow);
  EXPECT_EQ(Y->RangeHigh(), YHigh);
  // Zoomed in, the average is drawn with proportionally more points.
  EXPECT_GT(Form->RCSpectr->ItemCount(), 500);
  Click(Form->SBReset);
  EXPECT_EQ(X->RangeLow(), 5);
  EXPECT_EQ(X->RangeHigh(), -0.2);
  EXPECT_EQ(Y->RangeLow(), YLow);
  EXPECT_EQ(Y->RangeHigh(), YHigh);
}

TEST_F(MainWindow, PanMenuPansTheSpectrumChart) {
  ChooseFromChartMenu(Form->Pan1);
  EXPECT_EQ(Form->RCSpectr->MouseAction(), maPan);
  DragOnSpectrum(Point(200, 100), Point(260, 100));
  TScaleProps* X = Form->RCSpectr->Scale1X();
  EXPECT_NE(X->RangeLow(), 5);
  EXPECT_NEAR(X->RangeLow() - X->RangeHigh(), 5.2, 1e-9);
  // The S/N chart never zooms or pans.
  EXPECT_EQ(Form->RCSigNoise->MouseAction(), maNone);
}

TEST_F(MainWindow, ExitEndsTheApplication) {
  EXPECT_FALSE(Application->Terminated());
  Click(Form->SBExit);
  EXPECT_TRUE(Application->Terminated());
}

TEST_F(MainWindow, NewParametersBringTheWindowToTheFront) {
  auto* Window = dynamic_cast<THeadlessWindow*>(Form->NativeWindow());
  ASSERT_NE(Window, nullptr);
  const int Before = Window->RaiseCount();
  Form->CliDemon->OnParamsChange(Form->CliDemon);
  EXPECT_EQ(Window->RaiseCount(), Before + 1);
}

} // namespace
} // namespace sumtrace::test
