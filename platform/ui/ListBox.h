#pragma once
// A list box: a column of text items, one of them (or, with MultiSelect, any number)
// selected. A vertical scroll bar appears while the items do not all fit.
//
// The mouse selects the item pressed (and, with the button held, the one under the
// pointer); arrow keys, Page Up/Down, Home and End move through the items; a letter
// goes to the next item beginning with it. With MultiSelect and ExtendedSelect (the
// default) a click selects one item, Ctrl+click adds or removes one and Shift+click
// or Shift+arrows select a run; without ExtendedSelect a click or Space toggles an
// item. OnClick fires whenever the user's action changed the selection; setting it
// from the program fires nothing.
//
// ItemIndex is the item with the focus (the selected one in a single-selection
// list; -1: none). When Items change, the selection keeps its place by index and
// ItemIndex past the end becomes -1.

#include <memory>
#include <vector>

#include "platform/core/Strings.h"
#include "platform/ui/Forms.h"
#include "platform/ui/LineScrollBar.h"

namespace sumtrace {

class TListBox : public TCustomControl {
  SUMTRACE_CLASS(TListBox)
  explicit TListBox(TComponent* AOwner);
  ~TListBox() override;

  TStrings* Items() { return &FItems; }
  void SetItems(TStrings* Value) { FItems.Assign(Value); }
  int Count() const { return FItems.Count(); }
  int ItemIndex() const { return FItemIndex; }
  void SetItemIndex(int Value);
  bool MultiSelect() const { return FMultiSelect; }
  void SetMultiSelect(bool Value);
  bool ExtendedSelect() const { return FExtendedSelect; }
  void SetExtendedSelect(bool Value) { FExtendedSelect = Value; }
  bool Selected(int Index) const;
  void SetSelected(int Index, bool Value);
  int SelCount() const;
  void ClearSelection();
  bool Sorted() const { return FItems.Sorted(); }
  void SetSorted(bool Value) { FItems.SetSorted(Value); }
  // bsSingle (the sunken edge) or bsNone.
  TFormBorderStyle BorderStyle() const { return FBorderStyle; }
  void SetBorderStyle(TFormBorderStyle Value);
  // The first item in view.
  int TopIndex() const { return FTopIndex; }
  void SetTopIndex(int Value);
  // The height of one item (the font's line height).
  int ItemHeight() const;
  // Items that fit wholly in view.
  int VisibleItems() const;
  // The item at a client point (-1 when there is none there).
  int ItemAtPos(TPoint P) const;
  // The rectangle of an item in client coordinates (it may lie out of view).
  TRect ItemRect(int Index) const;
  // Scrolls so that the item is in view.
  void MakeVisible(int Index);
  void Clear() { FItems.Clear(); }
  TScrollBar* VertScrollBar() const { return FScroll->Bar(); }

  unsigned DialogCode() const override { return DLGC_WANTARROWS | DLGC_WANTCHARS; }
  void Paint() override;

protected:
  void MouseDown(TMouseButton Button, TShiftState Shift, int X, int Y) override;
  void MouseMove(TShiftState Shift, int X, int Y) override;
  void MouseUp(TMouseButton Button, TShiftState Shift, int X, int Y) override;
  void KeyDown(uint16_t& Key, TShiftState Shift) override;
  void KeyPress(char& Key) override;
  bool DoMouseWheel(TShiftState Shift, int WheelDelta, TPoint MousePos) override;
  void AdjustClientRect(TRect& Rect) const override;
  void FontChanged() override;
  void Resize() override;
  void Loaded() override;

private:
  // The inside of the border, and the part of it the items use (left of the bar).
  TRect InnerRect() const;
  TRect ItemsRect() const;
  void ItemsChanged();
  void UpdateScroll();
  // The user moves the focus to Index; Shift, Ctrl as held. Fires OnClick when the
  // selection changed.
  void UserSelect(int Index, bool Shift, bool Ctrl, bool Toggle);
  void SelectRange(int From, int To);
  // The selection as it is now, to see whether the user changed it.
  std::vector<bool> Snapshot() const;
  void ClickIfChanged(const std::vector<bool>& Before);

  TStringList FItems;
  std::vector<bool> FSelected;   // with MultiSelect
  int FItemIndex = -1;
  int FAnchor = -1;              // where a Shift run starts
  int FTopIndex = 0;
  bool FMultiSelect = false;
  bool FExtendedSelect = true;
  TFormBorderStyle FBorderStyle = bsSingle;
  bool FDragging = false;
  mutable TCanvas FMeasure;
  std::unique_ptr<TLineScrollBar> FScroll;
};

} // namespace sumtrace
