#pragma once
// The HTML viewer: everything a program or a test outside this folder includes.

// Images: decoders, the cache, where images come from, and placeholders.
#include "htmlview/images/AlphaImage.h"
#include "htmlview/images/GifImage.h"
#include "htmlview/images/ImageCache.h"
#include "htmlview/images/ImageDecoder.h"
#include "htmlview/images/ImageError.h"
#include "htmlview/images/ImageKind.h"
#include "htmlview/images/ImageSource.h"
#include "htmlview/images/JpegDecoder.h"
#include "htmlview/images/Placeholders.h"
#include "htmlview/images/PngImage.h"
