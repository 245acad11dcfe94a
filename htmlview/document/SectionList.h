#pragma once
// The document: the root cell of a page and everything the page owns.
//
// Building: Styles() gives the style list (Initialize it with the viewer's settings
// first); the builder keeps a TPropStack starting with Styles().DefaultProps(),
// creates a TBodyBlock and adds it to the document, and fills the body's cell with
// sections, blocks, lists, rules and tables (see Section.h and Block.h). IDs are
// registered with AddID(). Everything is owned by the document from the moment it is
// added.
//
// Using it: DoLogic() lays it out (again after every resize); Draw() paints a part
// of it; the queries find the link, object, character position or word under a
// point (document coordinates); SetSelection() and SelectedText() handle selection;
// the hover and visited calls recolour links.

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "htmlview/document/ImageMap.h"
#include "htmlview/document/InlineObjects.h"
#include "htmlview/document/SectionBase.h"
#include "htmlview/style/StyleList.h"

namespace sumtrace {

class TFontObj;
class TSection;

class TSectionList : public TCellBasic {
public:
  TSectionList();
  ~TSectionList() override;

  // --- building ---
  TStyleList& Styles() { return *FStyles; }
  // The style list may be shared with another document (it is then not cleared).
  void ShareStyles(std::shared_ptr<TStyleList> Styles) { FStyles = std::move(Styles); }
  // Registers a name (upper-cased here) for an anchor or an ID; the first one counts.
  void AddID(const std::string& Name, TIDObject* Obj);
  TIDObject* FindID(const std::string& Name) const;
  // Keeps an object that IDs may point at (anchors in text).
  TIDObject* Own(std::unique_ptr<TIDObject> Obj);
  // Called by sections as they are added: their first character position.
  int NextCursor(int Length);
  int NextSectionNumber() { return ++FSectionCount; }
  void RegisterLink(TFontObj* Run) { FLinkList.push_back(Run); }
  void RegisterObject(TInlineObject* Obj);
  ThtmlForm* AddForm(std::unique_ptr<ThtmlForm> Form);
  // Image maps, found by their upper-cased name.
  TMapItem* AddMap(std::unique_ptr<TMapItem> Map);
  const TMapItem* FindMap(const std::string& Name) const;

  // --- settings ---
  TColor Background = clBtnFace;          // the page's background colour
  std::string BackgroundImageUrl;
  std::shared_ptr<THtImage> BackgroundImage;
  const std::string& PreFontName() const { return FPreFontName; }
  void SetPreFontName(const std::string& Name) { FPreFontName = Name.substr(0, 32); }   // at most 32 characters
  bool LinksActive = false;               // recolour links under the pointer
  bool ShowDummyCaret = false;
  bool ViewImages = true;
  bool Printing = false;
  bool PrintTableBackground = true;
  bool PrintMonoBlack = true;
  int ProgressStart = 0;
  THtImageProvider* ImageProvider = nullptr;    // where pictures come from
  // The picture of a background or a list marker: null when there is none to show
  // (no provider, or only a stand-in).
  std::shared_ptr<THtImage> BackgroundPicture(const std::string& Url);
  TControlHost* ControlHost = nullptr;    // places form controls and panels
  // The information box for layout errors ("Table has too many Columns").
  std::function<void(const std::string&)> OnInfoMessage;
  // A SCRIPT element of the page: its NAME, LANGUAGE and text.
  std::function<void(const std::string& Name, const std::string& Language, const std::string& Script)> OnScript;
  // Progress while laying out (every 50th section), in percent.
  std::function<void(int)> OnProgress;
  // An animated image changed its frame: repaint this canvas rectangle... in document
  // coordinates.
  std::function<void(const TRect&)> OnInvalidate;

  // --- layout and drawing ---
  // Lays the document out at Width; returns its height. ScrollWidth is the width for
  // horizontal scrolling (at least Width).
  int DoLogic(TCanvas* Canvas, int Y, int Width, int ClientHeight, int& ScrollWidth);
  // Draws the part of the document in ARect (canvas coordinates) with the document's
  // Y offset; X is the horizontal offset (negative when scrolled right).
  void Draw(TCanvas* Canvas, const TRect& ARect, int ClipWidth, int X, int Y);
  int YOffset() const { return FYOffset; }
  void SetYOffset(int Value);
  int Height() const { return FHeight; }
  int CycleNumber() const { return FCycle; }

  // --- queries (document coordinates) ---
  // The link under a point: flags guUrl, guControl, guTitle. With LinksActive the
  // link's pieces are recoloured (true in HoverChanged when a repaint is due).
  int GetURL(TCanvas* Canvas, int X, int Y, TLinkHit& Hit);
  bool HoverChanged() const { return FHoverChanged; }
  bool PtInObject(int X, int Y, TFloatingObj*& Obj, int& IX, int& IY);
  // The character position under a point (-1 if none); InText tells whether the
  // point is on text.
  int FindCursor(TCanvas* Canvas, int X, int Y, int& XR, int& YR, int& CaretHt, bool& InText);
  int FindCursor(TCanvas* Canvas, int X, int Y, bool& InText);
  int PosToY(int Pos);
  bool CursorToXY(TCanvas* Canvas, int Pos, int& X, int& Y);
  bool GetChAtPos(int Pos, char& Ch, TInlineObject*& Obj);
  // The word under a point: word characters are digits, ASCII letters and all
  // characters from 192 on. Returns false when there is none.
  bool GetWordAtCursor(TCanvas* Canvas, int X, int Y, int& Start, int& End, std::string& Word);

  // --- selection ---
  int SelB() const { return FSelB; }
  int SelE() const { return FSelE; }
  void SetSelection(int Start, int End) { FSelB = Start, FSelE = End; }
  bool HasSelection() const { return FSelB < FSelE; }
  std::string SelectedText();
  int CaretPos = 0;

  // --- hover and visited ---
  TFontObj* ActiveLink() const { return FActiveLink; }
  TImageObj* ActiveImage() const { return FActiveImage; }
  // Makes Run (null: none) the hovered link; all pieces of one link change together.
  // Returns true when something changed.
  bool SetActiveLink(TFontObj* Run);
  bool SetActiveImage(TImageObj* Image);
  // The left button went down or up (hover images show their pressed frame).
  void SetButtonDown(bool Down);
  // Ends the hover state (the pointer left the document); true when a repaint is due.
  bool CancelActives();
  const std::vector<TFontObj*>& LinkList() const { return FLinkList; }
  // Marks every link run whose URL the predicate accepts as visited.
  void MarkVisited(const std::function<bool(const TUrlTarget&)>& IsVisited);

  // --- lists ---
  // Every piece in document order (blocks' children in their place, a table as one
  // entry), collected after the first layout.
  const std::vector<TSectionBase*>& PositionList() const { return FPositionList; }
  const std::vector<TInlineObject*>& ObjectList() const { return FObjects; }
  const std::vector<TFormControlObj*>& FormControlList() const { return FFormControls; }
  const std::vector<std::unique_ptr<ThtmlForm>>& Forms() const { return FForms; }
  // Floats drawn after the text.
  std::vector<TInlineObject*>& DrawList() { return FDrawList; }

  // Animated images go to the given time (milliseconds); true when a frame changed.
  bool AdvanceAnimations(uint64_t TimeMs);
  bool HasAnimations() const;

  // A piece whose layout failed: the message goes to the information box and the
  // piece leaves its cell. It is kept out of sight until the document is cleared, so
  // that nothing that still points into it (links, objects, IDs) dangles.
  void RemoveFailed(std::unique_ptr<TSectionBase> Piece, const std::string& Message);

  // Empties the document (the style list and its fonts stay).
  void Clear();
  // The laid-out tree as indented text, one object a line; with WithFontRuns each
  // section also lists its font runs (font, size, style, colour, link).
  std::string LayoutDump(bool WithFontRuns = false) const;
  bool DumpsFontRuns() const { return FDumpFontRuns; }

private:
  std::shared_ptr<TStyleList> FStyles;
  std::string FPreFontName = "Courier New";
  std::map<std::string, TIDObject*> FIDs;
  std::vector<std::unique_ptr<TIDObject>> FOwned;
  std::vector<std::unique_ptr<TSectionBase>> FFailed;
  std::vector<TFontObj*> FLinkList;
  std::vector<TInlineObject*> FObjects;
  std::vector<TFormControlObj*> FFormControls;
  std::vector<std::unique_ptr<ThtmlForm>> FForms;
  std::vector<std::unique_ptr<TMapItem>> FMaps;
  std::vector<TSectionBase*> FPositionList;
  std::vector<TInlineObject*> FDrawList;
  int FCursor = 0;
  int FSectionCount = 0;
  int FYOffset = 0;
  int FHeight = 0;
  int FCycle = 0;
  int FSelB = 0, FSelE = 0;
  TFontObj* FActiveLink = nullptr;
  TImageObj* FActiveImage = nullptr;
  bool FHoverChanged = false;
  bool FButtonDown = false;
  mutable bool FDumpFontRuns = false;
};

} // namespace sumtrace
