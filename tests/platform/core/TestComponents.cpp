/*
 * Builds the run-time class information for the test components and implements their load hooks.
 * Each StaticClass builds its TClassInfo once, in a function-local static, chained to the base
 * class's info. The info lists the published properties with getters, setters and defaults, and
 * SUMTRACE_REGISTER_CLASS registers the creatable classes. TTestForm fills a handler table in its
 * constructor so MethodAddress can resolve handler names. Both Loaded overrides append component
 * names to the form's LoadLog, so tests can check load order.
 */
#include "TestComponents.h"

namespace sumtrace::test {

const TEnumNames ShapeNames = {"shCircle", "shSquare", "shTriangle"};

const TClassInfo& TSettings::StaticClass() {
  static const TClassInfo Info = TClassBuilder<TSettings>("TSettings", &TPersistent::StaticClass())
      .Float("RangeLow", &TSettings::RangeLow, &TSettings::SetRangeLow)
      .Object("Font", &TSettings::Font);
  return Info;
}

const TClassInfo& TWidget::StaticClass() {
  static const TClassInfo Info = TClassBuilder<TWidget>("TWidget", &TComponent::StaticClass())
      .Creatable()
      .Text("Caption", &TWidget::Caption, &TWidget::SetCaption)
      .Integer("Count", &TWidget::Count, &TWidget::SetCount, 7)
      .Boolean("Active", &TWidget::Active, &TWidget::SetActive, false)
      .Enum("Shape", &TWidget::Shape, &TWidget::SetShape, ShapeNames, shCircle)
      .Set("Styles", &TWidget::Styles, &TWidget::SetStyles, FontStyleNames, 0)
      .Color("Color", &TWidget::Color, &TWidget::SetColor, clBlack)
      .Float("Ratio", &TWidget::Ratio, &TWidget::SetRatio)
      .Object("Settings", &TWidget::Settings)
      .Object("Lines", &TWidget::Lines)
      .Component("Buddy", &TWidget::Buddy, &TWidget::SetBuddy)
      .Event("OnClick", &TWidget::OnClick)
      .Event("OnCount", &TWidget::OnCount);
  return Info;
}
SUMTRACE_REGISTER_CLASS(TWidget)

void TWidget::Loaded() {
  // Read before TComponent::Loaded runs, so it records the loading state as it was on entry to
  // this hook.
  WasLoadingDuringRead = ComponentState().Contains(csLoading);
  TComponent::Loaded();
  // Only widgets owned by a TTestForm log their name; for any other owner the dynamic_cast yields
  // null and nothing is logged.
  if (auto* Form = dynamic_cast<TTestForm*>(Owner())) Form->LoadLog.push_back(Name());
}

const TClassInfo& TTestForm::StaticClass() {
  static const TClassInfo Info = TClassBuilder<TTestForm>("TTestForm", &TComponent::StaticClass())
      .Creatable();
  return Info;
}
SUMTRACE_REGISTER_CLASS(TTestForm)

TTestForm::TTestForm(TComponent* AOwner) : TComponent(AOwner) {
  // These names are the only ones MethodAddress can resolve; a handler looked up by any other name
  // is not found here.
  FHandlers.Add("ButtonClick", this, &TTestForm::ButtonClick);
  FHandlers.Add("CountChanged", this, &TTestForm::CountChanged);
}

void TTestForm::Loaded() {
  TComponent::Loaded();
  LoadLog.push_back(Name());
}

} // namespace sumtrace::test
