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
//
// Pictures: set ImageProvider (the viewer's TDocImageProvider) and ViewImages; each
// layout fetches the pictures it does not have yet while images are shown. The viewer's
// animation timer calls AdvanceAnimations while HasAnimations holds and repaints what
// OnInvalidate names.

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "htmlview/document/ImageMap.h"
#include "htmlview/document/InlineObjects.h"
#include "htmlview/document/SectionBase.h"
#include "htmlview/images/AlphaImage.h"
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
  // The page's background picture (BODY BACKGROUND), a name or "url(name)". It is
  // fetched by LoadBackgroundImage (layout calls it too) while images are shown; one
  // that cannot be had is simply left out.
  std::string BackgroundImageUrl;
  void LoadBackgroundImage();
  THtImage* BackgroundImage() const { return FBackgroundImage.Picture(); }
  // Gives the page its background picture directly (a page built with its picture).
  void SetBackgroundImage(std::shared_ptr<THtImage> Picture) { FBackgroundImage.Set(std::move(Picture)); }
  const std::string& PreFontName() const { return FPreFontName; }
  void SetPreFontName(const std::string& Name) { FPreFontName = Name.substr(0, 32); }   // at most 32 characters
  bool LinksActive = false;               // recolour links under the pointer
  bool ShowDummyCaret = false;
  bool ViewImages = true;
  bool Printing = false;
  bool PrintTableBackground = true;
  bool PrintMonoBlack = true;
  int ProgressStart = 0;
  // Where pictures come from. Without one every image shows the error picture.
  THtImageProvider* ImageProvider = nullptr;
  TControlHost* ControlHost = nullptr;    // places form controls and panels
  // The information box for layout errors ("Table has too many Columns").
  std::function<void(const std::string&)> OnInfoMessage;
  // A SCRIPT element of the page: its NAME, LANGUAGE and text.
  std::function<void(const std::string& Name, const std::string& Language, const std::string& Script)> OnScript;
  // Progress while laying out (every 50th section), in percent.
  std::function<void(int)> OnProgress;
  // An animated image changed its frame: repaint this rectangle (document coordinates).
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

  // --- pictures ---
  // Every animating image takes its step at the millisecond clock TimeMs; each that
  // changes reports the part of its box that changed through OnInvalidate. True when
  // any changed. A layout sends the animated images back to their first frame; the
  // next call starts their clocks again.
  bool AdvanceAnimations(uint64_t TimeMs);
  // Whether the page holds images that animate (the viewer's animation timer runs only
  // then): animated pictures shown, hover images among them only when they animate
  // under the pointer.
  bool HasAnimations() const;
  // The default picture (images not shown, or still to come) and the error picture.
  const TAlphaImage& PlaceholderPicture(bool Error) const { return Error ? FErrorPicture : FDefaultPicture; }
  // Image objects whose pictures are still to come, remembered under their name (any
  // case) so that the pictures can be given to them when they arrive.
  void RememberDelayed(TImageObj* Image);
  std::vector<TImageObj*> DelayedImages(const std::string& Name) const;
  // The same, and they are forgotten: their picture has come.
  std::vector<TImageObj*> TakeDelayedImages(const std::string& Name);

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
  std::multimap<std::string, TImageObj*> FDelayed;
  THtImageRef FBackgroundImage;
  TAlphaImage FDefaultPicture, FErrorPicture;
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
