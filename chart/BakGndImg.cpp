/*
 * Keeps the chart background's settings and publishes them for persistence through a class
 * descriptor built once in a function-local static. Every setter stores its value and then calls
 * Changed, which raises OnChange if a handler is set. With IncludePath off, Name keeps only the
 * part after the last '/', both when a name is set and when the flag is switched off. Assign
 * copies every field directly and announces a single change; a source of any other type goes to
 * the base class.
 */
#include "chart/BakGndImg.h"

#include "platform/core/ClassBuilder.h"

namespace sumtrace {

// Listed in the order of the TBkgFill values.
const TEnumNames BkgFillNames = {"bfSimple", "bfStretch", "bfTile"};
const TEnumNames BGAreaModeNames = {"bamNone",  "bamLeft",   "bamRight",   "bamTop",
                                    "bamBottom", "bamVStripe", "bamHStripe", "bamRect"};

const TClassInfo& TBakGndImg::StaticClass() {
  // The defaults given here (false, bfStretch, bamNone, 14540253) equal the field initialisers in
  // the header.
  static const TClassInfo Info =
      TClassBuilder<TBakGndImg>("TBakGndImg", &TPersistent::StaticClass())
          .Text("Name", &TBakGndImg::Name, &TBakGndImg::SetName)
          .Boolean("IncludePath", &TBakGndImg::IncludePath, &TBakGndImg::SetIncludePath, false)
          .Enum("FillMode", &TBakGndImg::FillMode, &TBakGndImg::SetFillMode, BkgFillNames, bfStretch)
          .Enum("AreaMode", &TBakGndImg::AreaMode, &TBakGndImg::SetAreaMode, BGAreaModeNames, bamNone)
          .Color("AreaColor", &TBakGndImg::AreaColor, &TBakGndImg::SetAreaColor, 14540253)
          .Float("AreaLeft", &TBakGndImg::AreaLeft, &TBakGndImg::SetAreaLeft)
          .Float("AreaRight", &TBakGndImg::AreaRight, &TBakGndImg::SetAreaRight)
          .Float("AreaTop", &TBakGndImg::AreaTop, &TBakGndImg::SetAreaTop)
          .Float("AreaBottom", &TBakGndImg::AreaBottom, &TBakGndImg::SetAreaBottom);
  return Info;
}

namespace {
// For example "pics/sky.png" gives "sky.png"; a path without '/' is returned whole, and a
// backslash is not treated as a separator.
std::string FilePart(const std::string& Path) {
  const size_t Slash = Path.find_last_of('/');
  return Slash == std::string::npos ? Path : Path.substr(Slash + 1);
}
} // namespace

void TBakGndImg::Changed() {
  if (OnChange) OnChange(this);
}

void TBakGndImg::SetName(const std::string& Value) {
  // Once stripped, the directory is lost: turning IncludePath on later does not bring it back.
  FName = FIncludePath ? Value : FilePart(Value);
  Changed();
}

void TBakGndImg::SetIncludePath(bool Value) {
  FIncludePath = Value;
  if (!Value) FName = FilePart(FName);
  Changed();
}

void TBakGndImg::SetFillMode(TBkgFill Value) {
  FFillMode = Value;
  Changed();
}

void TBakGndImg::SetAreaMode(TBGAreaMode Value) {
  FAreaMode = Value;
  Changed();
}

void TBakGndImg::SetAreaColor(TColor Value) {
  FAreaColor = Value;
  Changed();
}

void TBakGndImg::SetAreaLeft(double Value) {
  FAreaLeft = Value;
  Changed();
}

void TBakGndImg::SetAreaRight(double Value) {
  FAreaRight = Value;
  Changed();
}

void TBakGndImg::SetAreaTop(double Value) {
  FAreaTop = Value;
  Changed();
}

void TBakGndImg::SetAreaBottom(double Value) {
  FAreaBottom = Value;
  Changed();
}

void TBakGndImg::Assign(TPersistent* Source) {
  // A null Source or one of another type yields null here and is handed to the base class.
  auto* S = dynamic_cast<TBakGndImg*>(Source);
  if (!S) {
    TPersistent::Assign(Source);
    return;
  }
  // Fields are written directly, so no per-field OnChange fires and Name is not stripped again.
  FName = S->FName;
  FIncludePath = S->FIncludePath;
  FFillMode = S->FFillMode;
  FAreaMode = S->FAreaMode;
  FAreaColor = S->FAreaColor;
  FAreaLeft = S->FAreaLeft;
  FAreaRight = S->FAreaRight;
  FAreaTop = S->FAreaTop;
  FAreaBottom = S->FAreaBottom;
  Changed();
}

} // namespace sumtrace
