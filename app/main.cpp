// Sumtrace: the program's start.

#include <cstdio>
#include <string>
#include <vector>

#include "app/AboutForm.h"
#include "app/CommandLine.h"
#include "app/Export.h"
#include "app/MainForm.h"
#include "app/Snapshot.h"
#include "app/Startup.h"
#include "platform/core/Exception.h"
#include "platform/ui/Application.h"

namespace sumtrace {
namespace {

void Fail(const std::string& Message) { std::fprintf(stderr, "sumtrace: %s\n", Message.c_str()); }

// The program's windows, made from their layouts: the main window (its host link
// loads the translation and keeps the program to one instance), then the about box.
// The run options (seed, projector scale) are applied before anything shows.
TForm1* CreateWindows(const TCommandLine& Options) {
  TForm1* Form1 = nullptr;
  Application->CreateForm(&Form1);
  Application->CreateForm(&Form1->FrmAbout);
  ApplyRunOptions(*Form1, Options);
  return Form1;
}

// Running the application shows the window, at the projector scale asked for or
// suggested, which starts the experiment at step 1 and shows the about box.
int RunWindow(const TCommandLine& Options) {
  try {
    Application->Initialize();
    Application->SetTitle(ProgramName);
    TForm1* Form1 = CreateWindows(Options);
    Application->Run();
    delete Form1->FrmAbout;
    // The window's host link says goodbye as it goes.
    delete Form1;
  } catch (const std::exception& E) {
    Fail(E.what());
    return 1;
  }
  return 0;
}

// The same windows without a screen: the about box as it shows at start, or the
// main window driven past it to the step and count asked for, written as a picture.
// Nothing waits for input.
int RunSnapshot(const TCommandLine& Options) {
  try {
    Application->Initialize(wskHeadless);
    Application->SetTitle(ProgramName);
    TForm1* Form1 = CreateWindows(Options);
    const int Scale = Options.Scale > 0 ? Options.Scale : 1;
    ShowStartingWindow(*Form1, [&](TFrmAbout& About) {
      if (Options.About) WriteWindowPicture(About, Options.SnapshotFile, Scale);
    });
    if (!Options.About) {
      DriveExperiment(*Form1, Options.Step, Options.Spectra);
      WriteWindowPicture(*Form1, Options.SnapshotFile, Scale);
      if (!Options.CsvFile.empty()) WriteExperimentCsv(Form1->Experiment(), Options.CsvFile);
    }
    delete Form1->FrmAbout;
    delete Form1;
  } catch (const std::exception& E) {
    Fail(E.what());
    return 1;
  }
  return 0;
}

} // namespace
} // namespace sumtrace

int main(int argc, char** argv) {
  using namespace sumtrace;
  const TCommandLine Options = ParseCommandLine(std::vector<std::string>(argv + 1, argv + argc));
  switch (Options.Mode) {
    case smHelp: std::fputs(UsageText().c_str(), stdout); return 0;
    case smVersion: std::printf("%s %s\n", ProgramName, ProgramVersion); return 0;
    case smError: Fail(Options.Error); return 2;
    case smSnapshot: return RunSnapshot(Options);
    case smWindow: break;
  }
  return RunWindow(Options);
}
