/*
 * Declares the component types that the component-model and layout tests stream and inspect.
 * TWidget carries a text, integer, boolean, enum, set, colour and float property, two nested
 * objects, a component reference and two events, each backed by a private field with a plain
 * getter and setter. TSettings is nested in every widget and itself nests a font, giving two
 * levels of owned sub-objects. TTestForm serves as an owner: it exposes named handlers through
 * MethodAddress and keeps the click and load logs that the tests read back.
 */
#pragma once
// Small component classes for the component-model and layout tests.

#include <string>
#include <vector>

#include "platform/platform.h"

namespace sumtrace::test {

enum TShape : uint8_t { shCircle, shSquare, shTriangle };
// The name list in the .cpp follows the same order as these enumerators.
extern const TEnumNames ShapeNames;

class TSettings : public TPersistent {
  SUMTRACE_CLASS(TSettings)
  double RangeLow() const { return FRangeLow; }
  void SetRangeLow(double V) { FRangeLow = V; }
  // Returns the embedded font, so it lives as long as the settings object and callers never own
  // it.
  TFont* Font() { return &FFont; }

private:
  double FRangeLow = 0;
  TFont FFont;
};

// Records the order in which components were loaded.
class TWidget : public TComponent {
  SUMTRACE_CLASS(TWidget)
  explicit TWidget(TComponent* AOwner) : TComponent(AOwner) {}
  // Only records the parent it is given, so tests can read ParentComponent to see what was
  // assigned.
  void SetParentComponent(TComponent* Value) override { ParentComponent = Value; }
  void Loaded() override;

  const std::string& Caption() const { return FCaption; }
  void SetCaption(const std::string& V) { FCaption = V; }
  int Count() const { return FCount; }
  void SetCount(int V) { FCount = V; }
  bool Active() const { return FActive; }
  void SetActive(bool V) { FActive = V; }
  TShape Shape() const { return FShape; }
  void SetShape(TShape V) { FShape = V; }
  TFontStyles Styles() const { return FStyles; }
  void SetStyles(TFontStyles V) { FStyles = V; }
  TColor Color() const { return FColor; }
  void SetColor(TColor V) { FColor = V; }
  double Ratio() const { return FRatio; }
  void SetRatio(double V) { FRatio = V; }
  TSettings* Settings() { return &FSettings; }
  TStrings* Lines() { return &FLines; }
  TWidget* Buddy() const { return FBuddy; }
  void SetBuddy(TWidget* V) { FBuddy = V; }

  TNotifyEvent OnClick;
  // The value is passed by reference so a handler can change it; TTestForm::CountChanged sets it
  // to 42.
  std::function<void(TObject*, int&)> OnCount;
  TComponent* ParentComponent = nullptr;
  bool WasLoadingDuringRead = false;
  std::vector<std::string>* LoadLog = nullptr;

private:
  std::string FCaption;
  int FCount = 7;
  bool FActive = false;
  TShape FShape = shCircle;
  TFontStyles FStyles;
  TColor FColor = clBlack;
  double FRatio = 0;
  TSettings FSettings;
  TStringList FLines;
  // Not owned: the widget never deletes its buddy.
  TWidget* FBuddy = nullptr;
};

// A form-like root with named handlers.
class TTestForm : public TComponent {
  SUMTRACE_CLASS(TTestForm)
  explicit TTestForm(TComponent* AOwner);
  // Lookup goes only through FHandlers, which the constructor fills.
  std::any MethodAddress(const std::string& Name) const override { return FHandlers.Find(Name); }
  void Loaded() override;

  // Records each sender, so tests can count clicks and check who raised them.
  void ButtonClick(TObject* Sender) { Clicks.push_back(Sender); }
  void CountChanged(TObject*, int& Value) { Value = 42; }

  std::vector<TObject*> Clicks;
  std::vector<std::string> LoadLog;

private:
  THandlerTable FHandlers;
};

} // namespace sumtrace::test
