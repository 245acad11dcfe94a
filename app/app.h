#pragma once
// The program: the accumulation experiment, the main window, the about box and
// their pictures, the lesson's links, and the command line.

#include "app/AboutForm.h"
#include "app/CommandLine.h"
#include "app/Export.h"
#include "app/Glyphs.h"
#include "app/LessonLinks.h"
#include "app/MainForm.h"
#include "app/Shortcuts.h"
#include "app/Simulation.h"
#include "app/Snapshot.h"
#include "app/Startup.h"
