/*
 * Implements the global Screen object, a thin view onto the application. The screen size and the
 * forms are read from Application on each call. The override cursor and the table of custom cursor
 * images are kept here. Changing either cursor setting asks the application to update the cursor
 * it shows.
 */
#include "platform/ui/Screen.h"

#include "platform/core/ClassBuilder.h"
#include "platform/gfx/Bitmap.h"
#include "platform/ui/Application.h"

namespace sumtrace {

TScreen* Screen = new TScreen(nullptr);

const TClassInfo& TScreen::StaticClass() {
  static const TClassInfo Info = TClassBuilder<TScreen>("TScreen", &TComponent::StaticClass());
  return Info;
}

TScreen::TScreen(TComponent* AOwner) : TComponent(AOwner) {}
TScreen::~TScreen() = default;

void TScreen::SetCursor(TCursor Value) {
  if (Value == FCursor) return;
  FCursor = Value;
  if (Application) Application->UpdateCursor();
}

void TScreen::SetCursors(TCursor Index, const TBitmap& Image, TPoint HotSpot, TColor TransparentColor) {
  if (Index <= 0) return;   // the standard shapes cannot be replaced
  auto Copy = std::make_shared<TBitmap>();
  Copy->Assign(const_cast<TBitmap*>(&Image));
  // The image is copied into a new bitmap. Registering the same Index again replaces the earlier
  // entry.
  FCursors[Index] = TCursorImage{std::move(Copy), HotSpot, TransparentColor};
  if (Application) Application->UpdateCursor();
}

const TCursorImage* TScreen::CustomCursor(TCursor Index) const {
  auto It = FCursors.find(Index);
  // Returns a pointer into the map. It stays valid until that Index is registered again.
  return It == FCursors.end() ? nullptr : &It->second;
}

int TScreen::Width() const { return Application->WindowSystem()->ScreenSize().cx; }
int TScreen::Height() const { return Application->WindowSystem()->ScreenSize().cy; }

int TScreen::FormCount() const { return static_cast<int>(Application->Forms().size()); }
TCustomForm* TScreen::Forms(int Index) const { return Application->Forms().at(static_cast<size_t>(Index)); }

TCustomForm* TScreen::ActiveForm() const {
  // While modal forms run, the last one in the list is returned; otherwise the main form.
  if (!Application->ModalForms().empty()) return Application->ModalForms().back();
  return Application->MainForm();
}

} // namespace sumtrace
