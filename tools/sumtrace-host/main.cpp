// sumtrace-host: a host for the host link of Sumtrace and other lessons.
//
// It publishes the server window that lessons look for, answers their requests and,
// on command, sends them quit and parameter messages. Commands are read line by
// line from standard input; events and answers are written line by line to standard
// output.

#include <cstdio>
#include <cstring>
#include <string>

#include "platform/core/Exception.h"
#include "platform/os/Process.h"
#include "tools/sumtrace-host/HostServer.h"

namespace {

const char* const Usage =
    "Usage: sumtrace-host [options]\n"
    "\n"
    "Runs a host for lessons such as sumtrace. Lessons find it through the registry value\n"
    "it writes, or when started with /serverhandle=SUFFIX.\n"
    "\n"
    "Options:\n"
    "  --suffix S          the suffix of the server window's class and title (default 1)\n"
    "  --serve DIR         the folder whose files lessons may fetch (default: current)\n"
    "  --no-registry       do not publish the suffix in the registry\n"
    "  --var NAME=VALUE    answer \"get variable\" NAME with VALUE\n"
    "  --string KEY=VALUE  answer \"request string\" KEY with VALUE (others are echoed)\n"
    "  --timeout MS        how long a lesson may take to accept a message (default 5000)\n"
    "  --verbose           report every request\n"
    "  --help              show this text\n"
    "\n"
    "Commands (standard input):\n"
    "  clients                       list the registered lessons\n"
    "  quit CLIENT [1]               ask a lesson to quit (1: the server is going down)\n"
    "  params CLIENT [WORD...]       hand a lesson new command-line parameters\n"
    "  send CLIENT MSGID [TEXT]      send any message with TEXT as its payload\n"
    "  exit                          end the host\n"
    "CLIENT is a lesson's handle (8 hex digits) or its title.\n";

bool SplitAssignment(const std::string& S, std::string& Name, std::string& Value) {
  size_t Eq = S.find('=');
  if (Eq == std::string::npos || Eq == 0) return false;
  Name = S.substr(0, Eq);
  Value = S.substr(Eq + 1);
  return true;
}

void PrintLine(const std::string& Line) {
  std::fputs((Line + "\n").c_str(), stdout);
  std::fflush(stdout);
}

} // namespace

int main(int argc, char** argv) {
  using namespace sumtrace;
  THostOptions Options;
  for (int I = 1; I < argc; ++I) {
    std::string A = argv[I];
    auto Next = [&](std::string& Out) {
      if (I + 1 >= argc) return false;
      Out = argv[++I];
      return true;
    };
    std::string V, Name, Value;
    if (A == "--help" || A == "-h") {
      std::fputs(Usage, stdout);
      return 0;
    } else if (A == "--suffix" && Next(V) && !V.empty()) {
      Options.Suffix = V;
    } else if (A == "--serve" && Next(V)) {
      Options.ServeDir = V;
    } else if (A == "--no-registry") {
      Options.WriteRegistry = false;
    } else if (A == "--var" && Next(V) && SplitAssignment(V, Name, Value)) {
      Options.Variables[Name] = Value;
    } else if (A == "--string" && Next(V) && SplitAssignment(V, Name, Value)) {
      Options.Strings[Name] = Value;
    } else if (A == "--timeout" && Next(V) && std::atoi(V.c_str()) > 0) {
      Options.SendTimeoutMs = std::atoi(V.c_str());
    } else if (A == "--verbose") {
      Options.Verbose = true;
    } else {
      std::fprintf(stderr, "sumtrace-host: unknown or incomplete option %s\n\n%s", A.c_str(), Usage);
      return 2;
    }
  }
  try {
    int Signals = TerminationSignalHandle();
    THostServer Host(Options, PrintLine);
    Host.Run(0, Signals);
  } catch (const Exception& E) {
    std::fprintf(stderr, "sumtrace-host: %s\n", E.Message().c_str());
    return 1;
  }
  return 0;
}
