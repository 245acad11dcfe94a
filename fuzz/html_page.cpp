// Feeds arbitrary bytes to the whole HTML pipeline: the parser builds a document
// (with include, stream, meta, sound and script handlers that answer from the
// input itself, so that no file is read), which is laid out and drawn at two
// widths, scrolled, and asked for the link, object and character under a few
// points. The first byte chooses plain text or HTML and the handlers. Nothing may
// crash, hang or leak, and the layout must stay inside sane bounds.
//
// The test suite runs this function over the inputs in fuzz/regressions/html_page.

#include <cstddef>
#include <cstdint>
#include <string>

#include "htmlview/htmlview.h"
#include "platform/core/Strings.h"
#include "platform/gfx/Bitmap.h"

namespace {

using namespace sumtrace;

void Check(bool Condition) {
  if (!Condition) __builtin_trap();
}

// The largest page worth trying: bigger ones only make each run slower.
constexpr size_t MaxInput = 64 * 1024;

void Exercise(TSectionList& Doc, int Width) {
  TBitmap Bmp(Width, 120);
  int ScrollWidth = 0;
  const int Height = Doc.DoLogic(Bmp.Canvas(), 0, Width, 120, ScrollWidth);
  Check(Height >= 0 && ScrollWidth >= Width);
  for (int Y : {0, Height / 2, Height - 60}) {
    Doc.SetYOffset(Y < 0 ? 0 : Y);
    Doc.Draw(Bmp.Canvas(), TRect{0, 0, Width, 120}, Width, 0, 0);
  }
  TCanvas Measure;
  for (int Y : {3, 20, Height / 3, Height - 2}) {
    TLinkHit Hit;
    Doc.GetURL(&Measure, Width / 3, Y, Hit);
    bool InText = false;
    Doc.FindCursor(&Measure, 30, Y, InText);
    TFloatingObj* Obj = nullptr;
    int IX = 0, IY = 0;
    Doc.PtInObject(12, Y, Obj, IX, IY);
  }
  Doc.SetSelection(0, 1 << 20);
  Doc.SelectedText();
  Doc.CancelActives();
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* Data, size_t Size) {
  if (Size == 0 || Size > MaxInput) return 0;
  const uint8_t Options = Data[0];
  const std::string Text(reinterpret_cast<const char*>(Data + 1), Size - 1);

  THtmlParseHandlers H;
  if (Options & 1) {
    H.OnInclude = [&](const std::string&, TStrings*, std::string& Buffer) { Buffer = Text.substr(0, 200); };
  }
  if (Options & 2) {
    H.OnStreamRequest = [&](const std::string& Url, std::string& Sheet) {
      Sheet = Url + " { color: red; margin: 3px 1em } p:hover { background: url(x.png) } " + Text.substr(0, 300);
      return true;
    };
  } else {
    // No stream: the sheet would be read from a file; name none that exists.
    H.ExpandUrl = [](const std::string&) { return std::string("/nonexistent/sheet.css"); };
  }
  H.OnMeta = [](const std::string&, const std::string&, const std::string&) {};
  H.OnSound = [](const std::string&, int, bool) {};
  H.OnProgress = [](int Percent) { Check(Percent >= 0 && Percent <= 100); };

  TSectionList Doc;
  TStyleDefaults D;
  D.DefFontName = "Arial";
  D.DefFontSize = (Options & 4) ? 8 : 12;
  Doc.Styles().Initialize(D);
  Doc.ProgressStart = 75;
  Doc.OnInfoMessage = [](const std::string&) {};
  Doc.OnScript = [](const std::string&, const std::string&, const std::string&) {};
  if (Options & 8)
    ParsePlainText(Text, Doc);
  else
    ParseHtmlText(Text, Doc, H);

  Exercise(Doc, 500);
  Exercise(Doc, 37);
  Doc.Clear();
  return 0;
}
