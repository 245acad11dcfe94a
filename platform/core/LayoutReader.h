#pragma once
// Stored window layouts: a text that lists, nested by ownership, the components of
// a window and the values of their published properties.
//
//   object Form1: TForm1
//     Caption = 'PG_Spectrum accumulation'
//     Font.Style = [fsBold]
//     OnCreate = FormCreate
//     object Panel1: TPanel
//       Align = alTop
//       ...
//     end
//   end
//
// Values: numbers (5, -0.2, 1.5E3, $FF), True/False, names of enumeration values,
// colours and components, sets "[a, b]", texts in single quotes with '' for a quote
// and #nnn character codes (pieces may be joined with '+' across lines), string
// lists "( 'one' 'two' )" and collections "< item ... end >". A property equal to
// its declared default is simply left out.

#include <span>
#include <string>

#include "platform/core/IdentMap.h"

namespace sumtrace {

class TComponent;

// Registers the names of colour values for properties of the colour kind. Colours
// are defined above this part of the platform, so their part registers its table
// when the program starts, as classes register themselves; a layout compares the
// names ignoring case. The table must live as long as the program.
void RegisterColorIdents(std::span<const TIdentMapEntry> Table);

// Reads a layout into Root, the existing component the layout's outer object
// describes (a form). Nested objects are created by class name with Root as their
// owner and the enclosing object as their parent component; event handlers are
// found with Root->MethodAddress. While reading, every component is in the loading
// state; afterwards Loaded() is called on each, Root first, then in creation order.
// Raises ELayoutError naming LayoutName, the line and the problem.
void ReadLayout(const std::string& Text, TComponent* Root, const std::string& LayoutName);

} // namespace sumtrace
