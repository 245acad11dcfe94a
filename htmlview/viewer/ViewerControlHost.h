#pragma once
// The viewer's side of the form controls a page holds. The document asks it to show
// a control at a place of the paint panel (while it paints) or to hide it; the host
// makes the platform control the first time (an edit, a memo, a button, a check box,
// a radio button, a list box, a drop-down list, or a picture for an image input),
// keeps it over its place, and knows what each form would send.

#include <map>
#include <string>
#include <vector>

#include "htmlview/document/InlineObjects.h"

namespace sumtrace {

class THTMLViewer;
class TControl;
class TPanel;

class TViewerControlHost : public TControlHost {
public:
  explicit TViewerControlHost(THTMLViewer* Viewer) : FViewer(Viewer) {}
  ~TViewerControlHost() override;
  void PlaceControl(TFormControlObj& Control, int X, int Y) override;
  void HideControl(TFormControlObj& Control) override;
  // A PANEL's child window is made the first time it is shown (OnPanelCreate lets the
  // program fill it) and goes with the document (OnPanelDestroy).
  void PlacePanel(TPanelObj& Panel, int X, int Y) override;
  void HidePanel(TPanelObj& Panel) override;

  // The platform control of a form control (null before it was first shown).
  TControl* ControlOf(const TFormControlObj& Control) const;
  TPanel* PanelOf(const TPanelObj& Panel) const;
  // Frees every platform control (before the document lets go of its objects).
  void Clear();
  // What Form sends, one "name=value" a line: edits and text areas, hidden fields,
  // checked check boxes and radio buttons, the chosen options of lists, and the
  // button or image input that sent it (an image input as name.x and name.y, with
  // the point (X, Y) of the picture that was clicked).
  std::vector<std::string> FormResults(const ThtmlForm& Form, const TFormControlObj* Sender, int X = 0,
                                       int Y = 0) const;
  // Sends Form (to the viewer's OnFormSubmit, after the current event).
  void Submit(const ThtmlForm& Form, const TFormControlObj* Sender, int X = 0, int Y = 0);
  // Puts every control of Form back to what the page said.
  void Reset(const ThtmlForm& Form);
  // What the user made of every form control shown so far, one line each in the
  // document's order (kept with the history).
  std::vector<std::string> SavedContents(const std::vector<TFormControlObj*>& Controls) const;

private:
  TControl* Create(TFormControlObj& Control);
  void ResetControl(const TFormControlObj& Control);
  THTMLViewer* FViewer;
  std::map<const TFormControlObj*, TControl*> FControls;
  std::map<const TPanelObj*, TPanel*> FPanels;
};

} // namespace sumtrace
