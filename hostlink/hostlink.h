#pragma once
// The translation dictionary and the host link.

#include "hostlink/Polyglot2000.h"
#include "hostlink/TalvoraDemon.h"
#include "hostlink/TutorixMessage.h"
