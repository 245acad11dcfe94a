// The clipboard: text in the platform code page, through the application's window
// system (a private one headless) and through SDL's.

#include <gtest/gtest.h>

#include <cstdlib>

#include "platform/platform.h"
#include "platform/os/SdlWindowSystem.h"

namespace sumtrace {
namespace {

// "Grüße, 5 €" in the platform code page.
const std::string Sample = "Gr\xFC\xDF" "e, 5 \x80";

TEST(Clipboard, HoldsTextForTheProgram) {
  ASSERT_TRUE(Application->Headless());
  Clipboard()->SetAsText(Sample);
  EXPECT_EQ(Clipboard()->AsText(), Sample);
  EXPECT_TRUE(Clipboard()->HasText());
  Clipboard()->SetAsText("");
  EXPECT_FALSE(Clipboard()->HasText());
}

TEST(Clipboard, SdlClipboardKeepsTheCodePage) {
  // SDL's own clipboard (the dummy video driver keeps it in the process).
  setenv("SDL_VIDEODRIVER", "dummy", 0);
  std::unique_ptr<TWindowSystem> Sdl;
  try {
    Sdl = CreateWindowSystem(wskSdl);
  } catch (const EWindowSystemError& E) {
    GTEST_SKIP() << E.Message();
  }
  Sdl->SetClipboardText(Sample);
  EXPECT_EQ(Sdl->ClipboardText(), Sample);
}

} // namespace
} // namespace sumtrace
