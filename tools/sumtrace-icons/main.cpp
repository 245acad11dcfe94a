// sumtrace-icons: writes the program's icon at the sizes a desktop asks for, drawn
// by the same code as the window's icon. The build runs it to make the icons that
// are installed for the desktop's menus.
//
//   sumtrace-icons FOLDER SIZE...   writes FOLDER/SIZE.png for every SIZE

#include <cstdio>
#include <cstdlib>
#include <string>

#include "app/Glyphs.h"
#include "platform/core/Exception.h"

int main(int argc, char** argv) {
  using namespace sumtrace;
  if (argc < 3) {
    std::fputs("Usage: sumtrace-icons FOLDER SIZE...\n", stderr);
    return 2;
  }
  const std::string Folder = argv[1];
  try {
    for (int I = 2; I < argc; ++I) {
      const int Size = std::atoi(argv[I]);
      if (Size < 16 || Size > 1024) {
        std::fprintf(stderr, "sumtrace-icons: %s is not an icon size (16 to 1024)\n", argv[I]);
        return 2;
      }
      MakeWindowIcon(Size)->SaveToPng(Folder + "/" + std::to_string(Size) + ".png");
    }
  } catch (const Exception& E) {
    std::fprintf(stderr, "sumtrace-icons: %s\n", E.Message().c_str());
    return 1;
  }
  return 0;
}
