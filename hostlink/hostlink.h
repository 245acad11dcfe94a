#pragma once
// The translation dictionary, the choice of its file, and the host link.

#include "hostlink/Polyglot2000.h"
#include "hostlink/TalvoraDemon.h"
#include "hostlink/TranslationFile.h"
#include "hostlink/TutorixMessage.h"
