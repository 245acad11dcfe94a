// Sumtrace: the program's start.

#include <cstdio>
#include <string>
#include <vector>

#include "app/CommandLine.h"
#include "app/MainForm.h"
#include "app/Snapshot.h"
#include "app/Startup.h"
#include "platform/core/Exception.h"
#include "platform/ui/Application.h"

namespace sumtrace {
namespace {

void Fail(const std::string& Message) { std::fprintf(stderr, "sumtrace: %s\n", Message.c_str()); }

// The application is set up and the main window made from its layout (its host
// link loads the translation and keeps the program to one instance); running the
// application shows the window, at the projector scale asked for or suggested,
// which starts the experiment at step 1.
int RunWindow(const TCommandLine& Options) {
  try {
    Application->Initialize();
    Application->SetTitle(ProgramName);
    TForm1* Form1 = nullptr;
    Application->CreateForm(&Form1);
    ApplyRunOptions(*Form1, Options);
    // FIXME: the about box is created here once it exists.
    Application->Run();
    // The window's host link says goodbye as it goes.
    delete Application->MainForm();
  } catch (const std::exception& E) {
    Fail(E.what());
    return 1;
  }
  return 0;
}

// The same window without a screen, driven to the step and count asked for, and
// written as a picture. Nothing waits for input.
int RunSnapshot(const TCommandLine& Options) {
  try {
    Application->Initialize(wskHeadless);
    Application->SetTitle(ProgramName);
    TForm1* Form1 = nullptr;
    Application->CreateForm(&Form1);
    ApplyRunOptions(*Form1, Options);
    Form1->Show();
    Application->ProcessMessages();
    DriveExperiment(*Form1, Options.Step, Options.Spectra);
    WriteSnapshot(*Form1, Options.SnapshotFile, Options.Scale > 0 ? Options.Scale : 1, Options.CsvFile);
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
