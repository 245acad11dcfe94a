/*
 * Builds popup menus from a tree of TMenuItem nodes and shows the top level in a TPopupMenuWindow.
 * Each TMenuItem links to its parent and keeps its children in order; a TPopupMenu holds an
 * unowned root whose children are its entries. Popup closes any other active popup, runs OnPopup,
 * then lays out the visible entries and opens the window. Mouse, key and character input highlight
 * and choose entries, and CloseMenu closes the window before the chosen item's Click runs.
 * Captions mark a hotkey with a single & and a literal ampersand with &&.
 */
#include "platform/ui/Menus.h"

#include <algorithm>
#include <cctype>

#include "platform/core/ClassBuilder.h"
#include "platform/ui/Application.h"
#include "platform/ui/Draw3D.h"
#include "platform/ui/Surface.h"

namespace sumtrace {

std::string StripHotkey(const std::string& Caption) {
  // Drops each single & and keeps one of each && pair, so Save &As && Quit gives Save As & Quit.
  std::string S;
  for (size_t I = 0; I < Caption.size(); ++I) {
    if (Caption[I] == '&') {
      if (I + 1 < Caption.size() && Caption[I + 1] == '&') {
        S += '&';
        ++I;
      }
      continue;
    }
    S += Caption[I];
  }
  return S;
}

char GetHotkey(const std::string& Caption) {
  // The first single & followed by a character marks the hotkey, upper-cased: &&Go &now gives N,
  // and a trailing & gives none.
  for (size_t I = 0; I + 1 < Caption.size(); ++I) {
    if (Caption[I] != '&') continue;
    if (Caption[I + 1] == '&') {
      ++I;
      continue;
    }
    return static_cast<char>(std::toupper(static_cast<unsigned char>(Caption[I + 1])));
  }
  return 0;
}

bool IsHotkeyOf(const std::string& Caption, char Key) {
  const char Hot = GetHotkey(Caption);
  // A caption without a hotkey matches no key.
  return Hot && Hot == static_cast<char>(std::toupper(static_cast<unsigned char>(Key)));
}

// --- TMenuItem ---

const TClassInfo& TMenuItem::StaticClass() {
  static const TClassInfo Info = TClassBuilder<TMenuItem>("TMenuItem", &TComponent::StaticClass())
      .Creatable()
      .Text("Caption", &TMenuItem::Caption, &TMenuItem::SetCaption)
      .Boolean("Enabled", &TMenuItem::Enabled, &TMenuItem::SetEnabled, true)
      .Boolean("Visible", &TMenuItem::Visible, &TMenuItem::SetVisible, true)
      .Boolean("Checked", &TMenuItem::Checked, &TMenuItem::SetChecked, false)
      .Text("Hint", &TMenuItem::Hint, &TMenuItem::SetHint)
      .Event("OnClick", &TMenuItem::OnClick);
  return Info;
}
SUMTRACE_REGISTER_CLASS(TMenuItem)

TMenuItem::TMenuItem(TComponent* AOwner) : TComponent(AOwner) {}

TMenuItem::~TMenuItem() {
  // Sub-items go with their item, as on the classic platform.
  while (!FItems.empty()) {
    // Each child is detached before it is deleted, so its own destructor finds no parent and does
    // not come back to this list.
    TMenuItem* Last = FItems.back();
    Remove(Last);
    delete Last;
  }
  // An item deleted on its own leaves its parent's list.
  if (FParent) FParent->Remove(this);
}

void TMenuItem::Add(TMenuItem* Item) {
  // Null, the item itself and an item already here are ignored.
  if (!Item || Item->FParent == this || Item == this) return;
  // An item has one parent, so it is moved, not shared.
  if (Item->FParent) Item->FParent->Remove(Item);
  FItems.push_back(Item);
  Item->FParent = this;
}

void TMenuItem::Remove(TMenuItem* Item) {
  auto It = std::find(FItems.begin(), FItems.end(), Item);
  if (It == FItems.end()) return;
  FItems.erase(It);
  Item->FParent = nullptr;
}

void TMenuItem::SetParentComponent(TComponent* Value) {
  // A loaded item is hung under its parent, which is either a popup menu's root or another item.
  if (auto* Menu = dynamic_cast<TPopupMenu*>(Value)) Menu->Items()->Add(this);
  else if (auto* Item = dynamic_cast<TMenuItem*>(Value)) Item->Add(this);
}

void TMenuItem::Click() {
  // Disabled items ignore Click.
  if (FEnabled && OnClick) OnClick(this);
}

// --- TPopupMenu ---

const TClassInfo& TPopupMenu::StaticClass() {
  static const TClassInfo Info = TClassBuilder<TPopupMenu>("TPopupMenu", &TComponent::StaticClass())
      .Creatable()
      .Boolean("AutoPopup", &TPopupMenu::AutoPopup, &TPopupMenu::SetAutoPopup, true)
      .Event("OnPopup", &TPopupMenu::OnPopup);
  return Info;
}
SUMTRACE_REGISTER_CLASS(TPopupMenu)

TPopupMenu::TPopupMenu(TComponent* AOwner) : TComponent(AOwner), FItems(std::make_unique<TMenuItem>(nullptr)) {}

TPopupMenu::~TPopupMenu() {
  // The window is destroyed before the items leave the root.
  FWindow.reset();
  // Items owned by a form stay the form's; they only leave this menu.
  while (FItems->Count() > 0) FItems->Remove(FItems->Items(FItems->Count() - 1));
}

void TPopupMenu::SetPopupComponent(TComponent* Value) {
  if (FPopupComponent == Value) return;
  if (FPopupComponent) FPopupComponent->RemoveFreeNotification(this);
  FPopupComponent = Value;
  // The notification lets Notification clear the pointer when the component is freed.
  if (Value) Value->FreeNotification(this);
}

void TPopupMenu::Notification(TComponent* AComponent, TOperation Operation) {
  TComponent::Notification(AComponent, Operation);
  if (Operation == opRemove && AComponent == FPopupComponent) FPopupComponent = nullptr;
}

void TPopupMenu::Popup(int X, int Y) {
  // Only one popup is open at a time.
  if (Application->ActivePopup()) Application->ActivePopup()->Dismiss();
  // OnPopup runs before layout, so the changes it makes to items show in this opening.
  if (OnPopup) OnPopup(this);
  // The window is made once and reused for later openings.
  if (!FWindow) FWindow = std::make_unique<TPopupMenuWindow>(this);
  FWindow->Open(X, Y);
}

void TPopupMenu::CloseMenu() {
  // Closing from the program chooses no item.
  if (FWindow && FWindow->IsOpen()) FWindow->CloseMenu(nullptr);
}

TPopupMenuWindow* TPopupMenu::MenuWindow() const { return FWindow && FWindow->IsOpen() ? FWindow.get() : nullptr; }

// --- TPopupMenuWindow ---

namespace {
constexpr int ItemPadding = 4;     // above and below an item's text
constexpr int TextLeft = 20;       // room for a check mark
constexpr int TextRightGap = 24;
constexpr int SeparatorHeight = 9;
constexpr int Border = 3;
} // namespace

const TClassInfo& TPopupMenuWindow::StaticClass() {
  static const TClassInfo Info = TClassBuilder<TPopupMenuWindow>("TPopupMenuWindow", &TPopupWindow::StaticClass());
  return Info;
}

TPopupMenuWindow::TPopupMenuWindow(TPopupMenu* Menu) : FMenu(Menu) {
  SetColor(clMenu);
  Font()->SetColor(clMenuText);
  AfterConstruction();
}

TPopupMenuWindow::~TPopupMenuWindow() = default;

void TPopupMenuWindow::Layout() {
  FVisibleItems.clear();
  FTops.clear();
  // Only the root's direct children are laid out here.
  TMenuItem* Root = FMenu->Items();
  TCanvas C;
  C.SetFont(Font());
  // Each item is this height plus 2 * ItemPadding, so 13 gives 21 pixels.
  int TextH = C.TextHeight("Wg");
  // Width starts at 60 and grows to the widest caption plus the check-mark room and the right gap.
  int Y = Border, W = 60;
  for (int I = 0; I < Root->Count(); ++I) {
    TMenuItem* Item = Root->Items(I);
    // Hidden items get no slot, so window indexes count only visible items.
    if (!Item->Visible()) continue;
    FVisibleItems.push_back(Item);
    FTops.push_back(Y);
    if (Item->IsLine()) {
      Y += SeparatorHeight;
    } else {
      Y += TextH + 2 * ItemPadding;
      W = std::max(W, C.TextWidth(StripHotkey(Item->Caption())) + TextLeft + TextRightGap);
    }
  }
  // One more top than items: the last is the bottom of the final item, which ItemRect reads as
  // FTops[I + 1].
  FTops.push_back(Y);
  // The height adds the bottom border; the position is kept.
  SetBounds(Left(), Top(), W + 2 * Border, Y + Border);
}

TRect TPopupMenuWindow::ItemRect(int Index) const {
  if (Index < 0 || Index >= static_cast<int>(FVisibleItems.size())) return {};
  size_t I = static_cast<size_t>(Index);
  return Rect(Border, FTops[I], ClientWidth() - Border, FTops[I + 1]);
}

int TPopupMenuWindow::ItemAt(TPoint P) const {
  for (int I = 0; I < static_cast<int>(FVisibleItems.size()); ++I)
    if (ItemRect(I).Contains(P)) return I;
  return -1;
}

void TPopupMenuWindow::Open(int X, int Y) {
  Layout();
  // A menu with no visible items does not open.
  if (FVisibleItems.empty()) return;
  // Each opening starts with nothing highlighted.
  FHighlighted = -1;
  OpenAt(X, Y);
}

void TPopupMenuWindow::CloseMenu(TMenuItem* Item) {
  if (!IsOpen()) return;
  CloseWindow();
  // The chosen item runs once the menu is gone, as a command after the menu.
  if (Item) Item->Click();
}

void TPopupMenuWindow::SetHighlighted(int Index) {
  if (Index == FHighlighted) return;
  FHighlighted = Index;
  Invalidate();
}

void TPopupMenuWindow::MenuMouse(TInputKind Kind, TPoint P) {
  // P is in client coordinates; outside the window no item is hit.
  bool Inside = Rect(0, 0, ClientWidth(), ClientHeight()).Contains(P);
  int I = Inside ? ItemAt(P) : -1;
  bool Selectable = I >= 0 && !FVisibleItems[static_cast<size_t>(I)]->IsLine();
  switch (Kind) {
    case ikMouseMove:
      // Separators and disabled items never highlight.
      SetHighlighted(Selectable && FVisibleItems[static_cast<size_t>(I)]->Enabled() ? I : -1);
      break;
    case ikMouseDown:
      // A press outside closes without choosing; a press on an item waits for the release.
      if (!Inside) CloseMenu(nullptr);
      break;
    case ikMouseUp:
      // Releasing on an enabled item chooses it, so press, drag and release works; releasing
      // elsewhere keeps the menu open.
      if (Selectable && FVisibleItems[static_cast<size_t>(I)]->Enabled())
        CloseMenu(FVisibleItems[static_cast<size_t>(I)]);
      break;
    default:
      break;
  }
}

void TPopupMenuWindow::Step(int Delta) {
  int N = static_cast<int>(FVisibleItems.size());
  if (N == 0) return;
  int I = FHighlighted;
  // At most N tries, so with no selectable item the highlight stays where it is.
  for (int Tries = 0; Tries < N; ++Tries) {
    // Wraps round: with 4 items, a step down from 3 goes to 0; from none, down starts at the first
    // and up at the last.
    I = I < 0 ? (Delta > 0 ? 0 : N - 1) : (I + Delta + N) % N;
    TMenuItem* Item = FVisibleItems[static_cast<size_t>(I)];
    if (!Item->IsLine() && Item->Enabled()) {
      SetHighlighted(I);
      return;
    }
  }
}

void TPopupMenuWindow::MenuKey(uint16_t Key) {
  switch (Key) {
    case VK_ESCAPE: CloseMenu(nullptr); break;
    case VK_UP: Step(-1); break;
    case VK_DOWN: Step(1); break;
    case VK_RETURN:
    case VK_SPACE:
      // Return or Space with nothing highlighted does nothing.
      if (FHighlighted >= 0) CloseMenu(FVisibleItems[static_cast<size_t>(FHighlighted)]);
      break;
    default:
      break;
  }
}

void TPopupMenuWindow::MenuChar(char Ch) {
  char Up = static_cast<char>(std::toupper(static_cast<unsigned char>(Ch)));
  // The first enabled visible item with that hotkey is chosen at once.
  for (TMenuItem* Item : FVisibleItems)
    if (!Item->IsLine() && Item->Enabled() && GetHotkey(Item->Caption()) == Up) {
      CloseMenu(Item);
      return;
    }
}

void TPopupMenuWindow::PaintWindow(TCanvas* Canvas) {
  TRect R = ClientRect();
  Frame3D(Canvas, R, cl3DLight, cl3DDkShadow, 1);
  Frame3D(Canvas, R, clBtnHighlight, clBtnShadow, 1);
  FillSolid(Canvas, R, Color());
  Canvas->Font()->Assign(Font());
  for (int I = 0; I < static_cast<int>(FVisibleItems.size()); ++I) {
    TMenuItem* Item = FVisibleItems[static_cast<size_t>(I)];
    TRect IR = ItemRect(I);
    if (Item->IsLine()) {
      // A separator is a dark line over a light one, one pixel each, at the middle of its 9
      // pixels.
      int Y = (IR.Top + IR.Bottom) / 2 - 1;
      FillSolid(Canvas, Rect(IR.Left + 1, Y, IR.Right - 1, Y + 1), clBtnShadow);
      FillSolid(Canvas, Rect(IR.Left + 1, Y + 1, IR.Right - 1, Y + 2), clBtnHighlight);
      continue;
    }
    bool Hot = I == FHighlighted;
    if (Hot) FillSolid(Canvas, IR, clHighlight);
    TColor TextColor = !Item->Enabled() ? clGrayText : (Hot ? clHighlightText : clMenuText);
    Canvas->Font()->SetColor(TextColor);
    // Text starts after the check-mark column and stops 4 pixels short of the right edge.
    TRect TR = Rect(IR.Left + TextLeft, IR.Top, IR.Right - 4, IR.Bottom);
    Canvas->Brush()->SetStyle(bsClear);
    Canvas->DrawText(Item->Caption(), TR, DT_LEFT | DT_VCENTER | DT_SINGLELINE);
    if (Item->Checked()) {
      // The tick takes the text's colour: grey when disabled, the highlight text colour on a
      // highlight.
      TColor C = ColorToRGB(TextColor);
      int CX = IR.Left + 8, CY = (IR.Top + IR.Bottom) / 2;
      // A small tick.
      for (int K = 0; K < 3; ++K) {
        Canvas->SetPixels(CX - 3 + K, CY - 1 + K, C);
        Canvas->SetPixels(CX - 3 + K, CY + K, C);
      }
      for (int K = 0; K < 4; ++K) {
        Canvas->SetPixels(CX + K, CY + 1 - K, C);
        Canvas->SetPixels(CX + K, CY + 2 - K, C);
      }
    }
  }
}

} // namespace sumtrace
