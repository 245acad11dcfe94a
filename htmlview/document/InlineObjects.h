#pragma once
// Objects that stand in a section's text at an object marker: images, panels and
// form controls. Each has a place in the text (Pos, an index into the section's
// text), a size that layout asks for, an alignment in its line or a float side, and
// after layout its position (DrawX, DrawY, document coordinates).
//
// Pictures and platform controls are not made here: an image object gets its picture
// from the document's THtImageProvider (HtImage.h) when it is first laid out, and form
// controls and panels are created, placed and hidden by the viewer through
// TControlHost. An image without a picture stands as a placeholder: the default
// picture while images are not shown or the picture is still to come, the error
// picture when it could not be had, in a box sized for its ALT text.

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "htmlview/document/DocTypes.h"
#include "htmlview/document/HtImage.h"
#include "htmlview/document/IDObject.h"
#include "platform/gfx/Canvas.h"

namespace sumtrace {

class TSectionList;
class TSection;
class TFormControlObj;
class TPanelObj;

// The viewer's side of platform controls placed over the document.
class TControlHost {
public:
  virtual ~TControlHost() = default;
  // Shows Control with its top-left corner at (X, Y) in canvas coordinates.
  virtual void PlaceControl(TFormControlObj& Control, int X, int Y) = 0;
  virtual void HideControl(TFormControlObj& Control) = 0;
  virtual void PlacePanel(TPanelObj&, int, int) {}
  virtual void HidePanel(TPanelObj&) {}
};

// What every object in a line has.
class TInlineObject : public TIDObject {
public:
  int Pos = 0;                        // index of its marker in the section's text
  TSection* Owner = nullptr;
  TAlignmentType VertAlign = ABottom; // ATop, AMiddle, ABottom (on the baseline)
  TAlignmentType Floating = ANone;    // ALeft, ARight: a float beside the text
  int HSpace = 0, VSpace = 0;         // space left and right, above and below
  int ObjWidth = 0, ObjHeight = 0;    // the object itself (without spaces)
  int DrawX = 0, DrawY = 0;           // the object's top-left after layout
  bool Placed = false;                // laid out in the last pass

  // Sizes the object against the width available to its section.
  virtual void SetSize(TCanvas* Canvas, int AvailableWidth) = 0;
  virtual void Draw(TCanvas* Canvas, const TDrawArgs& Args) = 0;
  // Width and height in the line, spaces included.
  int TotalWidth() const { return ObjWidth + 2 * HSpace; }
  int TotalHeight() const { return ObjHeight + 2 * VSpace; }
  int YPosition() const override { return DrawY; }
  virtual const char* Kind() const = 0;
  // What the layout dump shows of the object besides its kind and box.
  virtual void DumpDetails(std::string& Out) const { (void)Out; }
};

// Images and panels.
class TFloatingObj : public TInlineObject {
public:
  std::string Alt, Title;
  int BorderSize = 0;
};

// What the IMG element gives an image.
struct TImageAttrs {
  std::string Src, Alt, Title, UseMap, Name;
  TAlignmentType Align = ABottom;     // ATop, AMiddle, ABottom, ALeft, ARight
  int Width = -1;                     // pixels, or a percentage when WidthPercent
  bool WidthPercent = false;
  int Height = -1;
  int HSpace = -1, VSpace = -1;       // -1: not given
  int Border = -1;                    // -1: not given; 0 switches it off
  bool Transp = false, IsMap = false, Active = false;
};

class TImageObj : public TFloatingObj {
public:
  explicit TImageObj(const TImageAttrs& Attrs);
  const TImageAttrs& Attrs() const { return FAttrs; }
  // The picture (null until it is fetched, and when there is none).
  THtImage* Image() const { return FPicture.Picture(); }
  const THtImageRef& PictureRef() const { return FPicture; }
  // Gives the object its picture directly (a delayed picture that has come).
  void SetImage(std::shared_ptr<THtImage> Image) { FPicture.Set(std::move(Image)); }
  TPlaceholderKind Placeholder() const;
  bool Hover() const { return FHover; }
  // Hover images show their over frame under the pointer and the pressed frame
  // while the button is down; others of theirs animate while under the pointer.
  void SetHover(bool Over, bool Pressed);
  // Whether its picture animates at all (hover images of 2 or 3 frames only change
  // frames with the pointer), and whether it animates now.
  bool CanAnimate() const;
  bool AnimatesNow() const { return CanAnimate() && (!FAttrs.Active || FHover); }
  // The part of its box that shows part Changed of the picture (document coordinates).
  TRect PictureToBox(const TRect& Changed) const;
  bool InLink = false;                // inside a link: a border unless switched off

  void SetSize(TCanvas* Canvas, int AvailableWidth) override;
  void Draw(TCanvas* Canvas, const TDrawArgs& Args) override;
  const char* Kind() const override { return "Image"; }

private:
  TSectionList* Doc() const;
  TImageAttrs FAttrs;
  THtImageRef FPicture;
  bool FHover = false;
};

// A child window in the text, made by the viewer.
class TPanelObj : public TFloatingObj {
public:
  TPanelObj(int Width, int Height, TAlignmentType Align) {
    ObjWidth = Width, ObjHeight = Height, VertAlign = Align;
  }
  std::string Name, Type, Src;
  TControlHost* Host = nullptr;
  bool Shown = false;   // placed by the last drawing
  void SetSize(TCanvas*, int) override {}
  void Draw(TCanvas* Canvas, const TDrawArgs& Args) override;
  const char* Kind() const override { return "Panel"; }
};

class ThtmlForm;

// A form control: layout needs its size and place; the platform control is the
// viewer's, made from the attributes kept here.
class TFormControlObj : public TInlineObject {
public:
  TFormControlObj(int Width, int Height) { ObjWidth = Width, ObjHeight = Height; }
  // The kind as the page wrote it, lower-cased: INPUT's TYPE ("text", "password",
  // "submit", "reset", "button", "checkbox", "radio", "image", "hidden", "file"),
  // or "select" and "textarea".
  std::string Type;
  std::string Name, Value, Title;
  int Size = 0;                   // SIZE (characters, or visible rows of a list); 0 when not given
  int MaxLength = 0;              // MAXLENGTH of an edit; 0 when not given
  bool Checked = false;           // CHECKED of a check box or radio button
  // The scripts of ONCLICK, ONFOCUS, ONBLUR and ONCHANGE, for the viewer's script handler.
  std::string OnClickScript, OnFocusScript, OnBlurScript, OnChangeScript;
  ThtmlForm* Form = nullptr;
  TControlHost* Host = nullptr;
  void SetSize(TCanvas*, int) override {}
  void Draw(TCanvas* Canvas, const TDrawArgs& Args) override;
  // Hides the platform control when the last drawing did not place it.
  void HideIfUnplaced();
  const char* Kind() const override { return "FormControl"; }
  void DumpDetails(std::string& Out) const override;
  bool Shown = false;
};

class TEditFormControlObj : public TFormControlObj {
public:
  using TFormControlObj::TFormControlObj;
  const char* Kind() const override { return "Edit"; }
};
class TButtonFormControlObj : public TFormControlObj {
public:
  using TFormControlObj::TFormControlObj;
  const char* Kind() const override { return "Button"; }
};
class TCheckBoxFormControlObj : public TFormControlObj {
public:
  using TFormControlObj::TFormControlObj;
  const char* Kind() const override { return "CheckBox"; }
};
class TRadioButtonFormControlObj : public TFormControlObj {
public:
  using TFormControlObj::TFormControlObj;
  const char* Kind() const override { return "RadioButton"; }
};
// An image input: a picture that submits its form where it is clicked.
class TImageFormControlObj : public TFormControlObj {
public:
  using TFormControlObj::TFormControlObj;
  std::string Src, Alt;
  const char* Kind() const override { return "ImageInput"; }
};
class THiddenFormControlObj : public TFormControlObj {
public:
  THiddenFormControlObj() : TFormControlObj(0, 0) {}
  const char* Kind() const override { return "Hidden"; }
};

// One OPTION of a SELECT.
struct TSelectOption {
  std::string Text, Value;   // Value is the text when the OPTION has no VALUE
  bool Selected = false;
};

// The controls of a SELECT: a list box (MULTIPLE, or SIZE above 1) or a combo box.
class TSelectFormControlObj : public TFormControlObj {
public:
  using TFormControlObj::TFormControlObj;
  std::vector<TSelectOption> Options;
  bool Multiple = false;
  void DumpDetails(std::string& Out) const override;
};
class TListBoxFormControlObj : public TSelectFormControlObj {
public:
  using TSelectFormControlObj::TSelectFormControlObj;
  const char* Kind() const override { return "ListBox"; }
};
class TComboFormControlObj : public TSelectFormControlObj {
public:
  using TSelectFormControlObj::TSelectFormControlObj;
  const char* Kind() const override { return "ComboBox"; }
};
// A TEXTAREA: its content, line ends kept, is the Value.
class TTextAreaFormControlObj : public TFormControlObj {
public:
  using TFormControlObj::TFormControlObj;
  int Rows = 0, Cols = 0;         // ROWS and COLS; 0 when not given
  std::string Wrap;               // WRAP as written, lower-cased
  const char* Kind() const override { return "TextArea"; }
};

// A form: its attributes and its controls (owned by their sections).
class ThtmlForm {
public:
  std::string Action, Method, Target, EncType;
  std::vector<TFormControlObj*> Controls;
};

} // namespace sumtrace
