#pragma once
// The program: the accumulation experiment, the main window and its pictures, and
// the command line.

#include "app/CommandLine.h"
#include "app/Export.h"
#include "app/Glyphs.h"
#include "app/MainForm.h"
#include "app/Shortcuts.h"
#include "app/Simulation.h"
#include "app/Snapshot.h"
#include "app/Startup.h"
