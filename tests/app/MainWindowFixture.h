#pragma once
// The main window as the learner gets it, headless: made from its stored layout by
// the application with its about box, shown (which resets the experiment to step 1
// and shows the about box, closed at once with OK), and driven by injected clicks.
// Each test gets its own endpoint directory and registry, so the host link of the
// window sees nothing of other programs.

#include <gtest/gtest.h>

#include <string>

#include "app/app.h"
#include "chart/chart.h"
#include "hostlink/hostlink.h"
#include "htmlview/htmlview.h"
#include "platform/platform.h"
#include "tests/platform/os/ScratchEnvironment.h"
#include "widgets/widgets.h"

namespace sumtrace::test {

// The main window's title as window searches on a display match it.
inline const std::string MainWindowTitle = "^Spectrum accumulation$";

class MainWindow : public ::testing::Test {
protected:
  void SetUp() override {
    Application->ResetTerminated();
    Application->CreateForm(&Form);
    ASSERT_NE(Form, nullptr);
    Application->CreateForm(&Form->FrmAbout);
    ShowStartingWindow(*Form);
  }
  void TearDown() override {
    delete Form->FrmAbout;
    delete Form;
    Form = nullptr;
    Application->SetManualClock(false);
    Application->ResetTerminated();
  }

  void Click(TControl* C) { Form->ClickControl(C); }
  void Next() { Click(Form->SBNext); }
  void GoToStep(int Step) {
    while (Form->CurrentStep() < Step) Next();
    ASSERT_EQ(Form->CurrentStep(), Step);
  }
  // A pixel of the window's client area as it was presented.
  TColor At(int X, int Y) {
    Application->ProcessMessages();
    return Form->BackBuffer()->Canvas()->Pixels(X, Y);
  }
  // Opens the spectrum chart's menu with the right button and chooses an item by
  // clicking it.
  void ChooseFromChartMenu(TMenuItem* Item) {
    Form->ClickControl(Form->RCSpectr, mbRight);
    TPopupMenuWindow* M = Form->PopMen->MenuWindow();
    ASSERT_NE(M, nullptr) << "the chart's menu did not open";
    const auto& Items = M->VisibleItems();
    int Index = -1;
    for (size_t I = 0; I < Items.size(); ++I)
      if (Items[I] == Item) Index = static_cast<int>(I);
    ASSERT_GE(Index, 0);
    const TRect R = M->ItemRect(Index);
    const TPoint P =
        Form->ScreenToClient(M->ClientToScreen(Point((R.Left + R.Right) / 2, (R.Top + R.Bottom) / 2)));
    Form->SendMouseMove(P.X, P.Y);
    Form->SendClick(P.X, P.Y);
    EXPECT_EQ(Form->PopMen->MenuWindow(), nullptr);
  }
  // Drags with the left button on the spectrum chart, in the chart's coordinates.
  void DragOnSpectrum(TPoint From, TPoint To) {
    const TPoint O = Form->RCSpectr->FormOffset();
    Form->SendMouseMove(O.X + From.X, O.Y + From.Y);
    Form->SendMouseDown(mbLeft, O.X + From.X, O.Y + From.Y);
    Form->SendMouseMove(O.X + (From.X + To.X) / 2, O.Y + (From.Y + To.Y) / 2, TShiftState{ssLeft});
    Form->SendMouseMove(O.X + To.X, O.Y + To.Y, TShiftState{ssLeft});
    Form->SendMouseUp(mbLeft, O.X + To.X, O.Y + To.Y);
  }

  TScratchEnvironment Env;
  TForm1* Form = nullptr;
};

} // namespace sumtrace::test
