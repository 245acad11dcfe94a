/*
 * Describes the published properties of a chart's free text label for the class-info system, under
 * the name "TTextLabel" and with TCustomTextLabel's descriptor as its parent. The descriptor is
 * built on the first call, kept in a function-local static and returned by reference from then on.
 * Each property pairs a getter with a setter, except Font, which is published as an object through
 * its getter alone.
 */
#include "chart/ChartLabel.h"

#include "platform/core/ClassBuilder.h"

namespace sumtrace {

const TClassInfo& TTextLabel::StaticClass() {
  // No defaults are passed for these properties, unlike those of TBakGndImg.
  static const TClassInfo Info =
      TClassBuilder<TTextLabel>("TTextLabel", &TCustomTextLabel::StaticClass())
          .Float("PosX", &TTextLabel::PosX, &TTextLabel::SetPosX)
          .Float("PosY", &TTextLabel::PosY, &TTextLabel::SetPosY)
          .Integer("Layer", &TTextLabel::Layer, &TTextLabel::SetLayer)
          .Enum("AttachToData", &TTextLabel::AttachToData, &TTextLabel::SetAttachToData, TxtLblAttachModeNames)
          .Enum("Alignment", &TTextLabel::Alignment, &TTextLabel::SetAlignment, AlignmentNames)
          .Enum("VerticalAlignment", &TTextLabel::VerticalAlignment, &TTextLabel::SetVerticalAlignment,
                VerticalAlignmentNames)
          .Enum("Mode", &TTextLabel::Mode, &TTextLabel::SetMode, TxtLblModeNames)
          .Text("Caption", &TTextLabel::Caption, &TTextLabel::SetCaption)
          .Object("Font", &TTextLabel::Font)
          .Color("ColorBkg", &TTextLabel::ColorBkg, &TTextLabel::SetColorBkg)
          .Color("ColorBorder", &TTextLabel::ColorBorder, &TTextLabel::SetColorBorder)
          .Color("ColorShadow", &TTextLabel::ColorShadow, &TTextLabel::SetColorShadow)
          .Integer("ShadowDx", &TTextLabel::ShadowDx, &TTextLabel::SetShadowDx)
          .Integer("ShadowDy", &TTextLabel::ShadowDy, &TTextLabel::SetShadowDy)
          .Boolean("Transparent", &TTextLabel::Transparent, &TTextLabel::SetTransparent)
          .Boolean("Visible", &TTextLabel::Visible, &TTextLabel::SetVisible);
  return Info;
}

} // namespace sumtrace
