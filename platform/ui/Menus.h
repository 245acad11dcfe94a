#pragma once
// Popup menus. A TPopupMenu holds TMenuItems (in layouts the items are objects
// nested inside the menu's object). A control's PopupMenu opens when the right
// mouse button comes up over it. The menu is a small window that takes all input
// while it is open; an item is chosen by a click or by the keyboard (arrows and
// Return, or its '&' letter), and the menu closes on a click outside it or Escape.
// Popup returns at once; the chosen item's OnClick runs after the menu closed.

#include <memory>
#include <string>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Events.h"
#include "platform/ui/PopupWindow.h"

namespace sumtrace {

class TPopupMenu;
class TPopupMenuWindow;

class TMenuItem : public TComponent {
  SUMTRACE_CLASS(TMenuItem)
  explicit TMenuItem(TComponent* AOwner);
  ~TMenuItem() override;

  // "-" makes the item a separator line.
  const std::string& Caption() const { return FCaption; }
  void SetCaption(const std::string& Value) { FCaption = Value; }
  bool Enabled() const { return FEnabled; }
  void SetEnabled(bool Value) { FEnabled = Value; }
  bool Visible() const { return FVisible; }
  void SetVisible(bool Value) { FVisible = Value; }
  bool Checked() const { return FChecked; }
  void SetChecked(bool Value) { FChecked = Value; }
  const std::string& Hint() const { return FHint; }
  void SetHint(const std::string& Value) { FHint = Value; }
  bool IsLine() const { return FCaption == "-"; }

  int Count() const { return static_cast<int>(FItems.size()); }
  TMenuItem* Items(int Index) const { return FItems.at(static_cast<size_t>(Index)); }
  void Add(TMenuItem* Item);
  void Remove(TMenuItem* Item);
  TMenuItem* Parent() const { return FParent; }
  void SetParentComponent(TComponent* Value) override;

  // Fires OnClick (when enabled).
  virtual void Click();
  TNotifyEvent OnClick;

private:
  std::string FCaption;
  bool FEnabled = true;
  bool FVisible = true;
  bool FChecked = false;
  std::string FHint;
  std::vector<TMenuItem*> FItems;
  TMenuItem* FParent = nullptr;
};

class TPopupMenu : public TComponent {
  SUMTRACE_CLASS(TPopupMenu)
  explicit TPopupMenu(TComponent* AOwner);
  ~TPopupMenu() override;

  TMenuItem* Items() { return FItems.get(); }
  bool AutoPopup() const { return FAutoPopup; }
  void SetAutoPopup(bool Value) { FAutoPopup = Value; }
  // The control the menu was last opened for.
  TComponent* PopupComponent() const { return FPopupComponent; }
  void SetPopupComponent(TComponent* Value);
  // Opens the menu with its top-left corner at the screen point (kept on screen).
  virtual void Popup(int X, int Y);
  // Closes the menu if it is open, choosing nothing.
  void CloseMenu();
  // The menu's window while it is open (tests read and click it), else nullptr.
  TPopupMenuWindow* MenuWindow() const;
  TNotifyEvent OnPopup;

protected:
  void Notification(TComponent* AComponent, TOperation Operation) override;

private:
  std::unique_ptr<TMenuItem> FItems;
  bool FAutoPopup = true;
  TComponent* FPopupComponent = nullptr;
  std::unique_ptr<TPopupMenuWindow> FWindow;
};

// The window of an open popup menu.
class TPopupMenuWindow : public TPopupWindow {
  SUMTRACE_CLASS(TPopupMenuWindow)
  explicit TPopupMenuWindow(TPopupMenu* Menu);
  ~TPopupMenuWindow() override;

  void Open(int X, int Y);
  // Closes the menu; Item (when given) is then clicked.
  void CloseMenu(TMenuItem* Item);

  // Input while the menu is open (client coordinates of this window).
  void MenuMouse(TInputKind Kind, TPoint P);
  void MenuKey(uint16_t Key);
  void MenuChar(char Ch);
  void PopupMouse(TInputKind Kind, TPoint P, int) override { MenuMouse(Kind, P); }
  void PopupKey(uint16_t Key, TShiftState) override { MenuKey(Key); }
  void PopupChar(char Ch) override { MenuChar(Ch); }
  void Dismiss() override { CloseMenu(nullptr); }

  // The visible items in order, their rectangles, and the highlighted one (-1: none).
  const std::vector<TMenuItem*>& VisibleItems() const { return FVisibleItems; }
  TRect ItemRect(int Index) const;
  int ItemAt(TPoint P) const;
  int Highlighted() const { return FHighlighted; }

protected:
  void PaintWindow(TCanvas* Canvas) override;

private:
  void Layout();
  void SetHighlighted(int Index);
  void Step(int Delta);

  TPopupMenu* FMenu;
  std::vector<TMenuItem*> FVisibleItems;
  std::vector<int> FTops;   // top of each item, plus the bottom of the last
  int FHighlighted = -1;
};

// The text of a caption without its '&' marks ("&&" is one '&').
std::string StripHotkey(const std::string& Caption);
// The letter marked by '&' in a caption, in upper case, or 0.
char GetHotkey(const std::string& Caption);
// True when Key, in either case, is the hotkey that Caption marks.
bool IsHotkeyOf(const std::string& Caption, char Key);

} // namespace sumtrace
