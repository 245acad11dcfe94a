#pragma once
// A drop-down list box: a face showing the chosen item, with a button that opens
// the list of items in a popup window below it (above it when there is no room). The
// list follows the pointer; a click or Return chooses, Escape or a press elsewhere
// closes it without a choice. While closed, arrows, Page Up/Down, Home and End step
// through the items, a letter goes to the next item beginning with it, and Alt+Down
// or F4 opens the list. OnChange, then OnClick, fire when the user's choice changed
// ItemIndex; setting ItemIndex from the program fires nothing. Text is the chosen item's text.
// The height follows the font.
//
// FIXME: only the drop-down list style is built. csDropDown and csSimple (an edit
// field over the list) are accepted from layouts and shown as a drop-down list.

#include <memory>

#include "platform/core/Strings.h"
#include "platform/ui/ListBox.h"
#include "platform/ui/PopupWindow.h"

namespace sumtrace {

enum TComboBoxStyle : uint8_t { csDropDown, csSimple, csDropDownList };
extern const TEnumNames ComboBoxStyleNames;

class TComboBox;

// The window of an open drop-down list: a list box without a border in a frame.
class TComboDropDown : public TPopupWindow {
  SUMTRACE_CLASS(TComboDropDown)
  explicit TComboDropDown(TComboBox* Combo);
  ~TComboDropDown() override;

  TListBox* List() const { return FList; }
  // Fills the list from the box and shows it below or above the box.
  void Open();
  // Closes; with Accept the highlighted item becomes the box's choice.
  void CloseUp(bool Accept);

  void PopupMouse(TInputKind Kind, TPoint P, int WheelDelta) override;
  void PopupKey(uint16_t Key, TShiftState Shift) override;
  void PopupChar(char Ch) override;
  void Dismiss() override { CloseUp(false); }

protected:
  void PaintWindow(TCanvas* Canvas) override;

private:
  TComboBox* FCombo;
  TListBox* FList;                 // a child of this window
  TControl* FTracking = nullptr;   // the list's scroll bar while the mouse holds it
};

class TComboBox : public TCustomControl {
  SUMTRACE_CLASS(TComboBox)
  explicit TComboBox(TComponent* AOwner);
  ~TComboBox() override;

  TStrings* Items() { return &FItems; }
  void SetItems(TStrings* Value) { FItems.Assign(Value); }
  int ItemIndex() const { return FItemIndex; }
  void SetItemIndex(int Value);
  TComboBoxStyle Style() const { return FStyle; }
  void SetStyle(TComboBoxStyle Value) { FStyle = Value; }
  // The most items the open list shows without scrolling.
  int DropDownCount() const { return FDropDownCount; }
  void SetDropDownCount(int Value) { FDropDownCount = Value < 1 ? 1 : Value; }
  bool Sorted() const { return FItems.Sorted(); }
  void SetSorted(bool Value) { FItems.SetSorted(Value); }
  bool DroppedDown() const;
  void SetDroppedDown(bool Value);
  // The open list's window, or nullptr while closed.
  TComboDropDown* DropDownWindow() const { return DroppedDown() ? FDropDown.get() : nullptr; }
  // The drop-down button, in client coordinates.
  TRect ButtonRect() const;
  // The height of one item in the list.
  int ItemHeight() const;

  void SetBounds(int ALeft, int ATop, int AWidth, int AHeight) override;
  unsigned DialogCode() const override { return DLGC_WANTARROWS | DLGC_WANTCHARS; }
  void Paint() override;

  TNotifyEvent OnChange;
  TNotifyEvent OnDropDown;
  TNotifyEvent OnCloseUp;

protected:
  void MouseDown(TMouseButton Button, TShiftState Shift, int X, int Y) override;
  void KeyDown(uint16_t& Key, TShiftState Shift) override;
  void KeyPress(char& Key) override;
  void DoExit() override;
  void FontChanged() override;
  void EnabledChanged() override;
  void VisibleChanged() override;
  void Loaded() override;

private:
  friend class TComboDropDown;
  // The user chose Index: set it and fire OnChange when it changed.
  void UserChoose(int Index);
  void ItemsChanged();
  int FixedHeight() const;

  TStringList FItems;
  int FItemIndex = -1;
  TComboBoxStyle FStyle = csDropDownList;
  int FDropDownCount = 8;
  mutable TCanvas FMeasure;
  std::unique_ptr<TComboDropDown> FDropDown;
};

} // namespace sumtrace
