#pragma once
// THTMLViewer: a windowed control that shows an HTML page. It loads a text or a
// file into its document (TSectionList), lays it out to its width, paints it through
// an off-screen bitmap, scrolls it by bar, keyboard, wheel and middle-button panning,
// recolours links under the pointer, reports the link under the pointer and the link
// clicked, follows a click that its owner does not handle, keeps visited links and a
// history, and selects text by dragging and double-clicking.
//
// Its children, in creation order: a border panel that only draws the one-line frame,
// the paint panel the document is shown on, the vertical bar (T32ScrollBar) and the
// horizontal bar. The vertical position lives in the vertical bar (also while the bar
// is hidden) and is handed to the document as its Y offset; the horizontal position
// lives in the horizontal bar.
//
// The code is split by subject: HTMLViewer.cpp (construction, properties), ViewerLoad.cpp
// (loading and layout), ViewerScroll.cpp (bars, keyboard, wheel, automatic scrolling),
// ViewerPaint.cpp (painting), ViewerMouse.cpp (pointer, hover, selection),
// ViewerNavigation.cpp (following links, visited list, history); the pictures and
// the form controls have classes of their own (ViewerImages, ViewerControlHost).

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "htmlview/document/SectionList.h"
#include "htmlview/viewer/PaintPanel.h"
#include "htmlview/viewer/ScrollBar32.h"
#include "htmlview/viewer/ViewerControlHost.h"
#include "htmlview/viewer/ViewerImages.h"
#include "htmlview/viewer/ViewerTypes.h"
#include "platform/ui/Control.h"
#include "platform/ui/Panel.h"
#include "platform/ui/ScrollBar.h"
#include "platform/ui/Timer.h"

namespace sumtrace {

// The viewer's own cursors, registered with the screen when the first viewer is made.
constexpr TCursor HandCursor = 1;
constexpr TCursor ThickIBeamCursor = 2;
constexpr TCursor UpDownCursor = 3;
constexpr TCursor UpOnlyCursor = 4;
constexpr TCursor DownOnlyCursor = 5;

// The private messages the viewer posts to itself.
constexpr unsigned WM_FORMSUBMIT = WM_USER + 100;
constexpr unsigned WM_MOUSESCROLL = WM_USER + 102;

// What reading a page found beside its content.
struct THtmlDocumentInfo {
  std::string Title;
  std::string Base;         // the HREF of a BASE element
  std::string BaseTarget;   // its TARGET
};

class THTMLViewer : public TWinControl {
  SUMTRACE_CLASS(THTMLViewer)
  explicit THTMLViewer(TComponent* AOwner);
  ~THTMLViewer() override;

  // --- loading ---
  // Shows an HTML text (no file: relative names resolve against Base or the current
  // directory).
  void LoadHtmlText(const std::string& Source);
  // Reads a file; "#name" at the end jumps to that anchor. A missing file raises
  // EInOutError "Can't locate file: " + name.
  void LoadHtmlFile(const std::string& FileName);
  void LoadTextFile(const std::string& FileName);
  void LoadImageFile(const std::string& FileName);
  // Fills the document with Build instead of reading a text, with everything a load
  // does around it (defaults, events, layout, scrolling to the top). Image files are
  // shown this way, and so can documents built in code.
  using TDocumentBuilder = std::function<void(TSectionList& Document, THtmlDocumentInfo& Info)>;
  void LoadDocument(const TDocumentBuilder& Build);
  void ClearDocument();
  // A picture that an OnImageRequest handler delayed (it handed back WaitStream) has
  // come: Stream holds its data. Every image of the page waiting under the name Src
  // shows it (the error image when it cannot be decoded), the page is laid out again
  // where it stands and repainted. False when no image waits for Src.
  bool InsertImage(const std::string& Src, TMemoryStream& Stream);
  // Lays the document out again (after a size change), keeping the position.
  void ReformatDocument();
  void LayoutDocument();
  void UpdateScrollBars();

  // --- the view ---
  // Scrolls so that document row Y is at the top (clamped).
  void ScrollToY(int Y);
  // Scrolls by whole pages (negative: up), as Page Up and Page Down do.
  void ScrollPages(int Pages);
  // Scrolls to the anchor or ID (a leading "#" is ignored); false when there is none.
  bool JumpToAnchor(const std::string& Name);
  int VScrollBarPosition() const { return FVScrollBar->Position32(); }
  void SetVScrollBarPosition(int Value) { ScrollToY(Value); }
  int HScrollBarPosition() const { return FHScrollBar->Position(); }
  void SetHScrollBarPosition(int Value);
  // The position relative to the document's pieces, kept over a relayout: the index
  // + 1 of the last piece whose top is at or above the view's top in the upper 32
  // bits and the distance from that top in the lower 32 bits; the plain pixel
  // position when no piece qualifies.
  int64_t Position();
  void SetPosition(int64_t Value);
  int ScrollHeight() const { return FScrollHeight; }
  int MaxHScroll() const { return FMaxHScroll; }

  // --- the document ---
  TSectionList* SectionList() { return FSectionList.get(); }
  const std::string& DocumentTitle() const { return FTitle; }
  const std::string& DocumentSource() const { return FDocumentSource; }
  const std::string& CurrentFile() const { return FCurrentFile; }
  ThtmlFileType CurrentFileType() const { return FCurrentFileType; }
  // The base of relative links: the document's BASE, else this (set by the owner).
  const std::string& Base() const { return FBase; }
  void SetBase(const std::string& Value);
  const std::string& BaseTarget() const { return FBaseTarget; }
  // True from the start of a load or reformat to its end.
  bool Processing() const { return FProcessing; }

  // --- selection ---
  int SelStart() const;
  int SelLength() const;
  std::string SelText();
  // Puts the selected text on the desktop's clipboard (Ctrl+C does it too).
  void CopyToClipboard();
  int CaretPos() const { return FCaretPos; }

  // --- links, visited list and history ---
  // A URL as a file name: POSIX paths, "%xx" decoded, relative names joined to the
  // base or the current file's folder; web addresses stay as they are.
  std::string ExpandUrl(const std::string& URL) const;
  void AddVisited(const std::string& URL);
  const std::vector<std::string>& Visited() const { return FVisited; }
  const std::vector<std::string>& History() const { return FHistory; }
  const std::vector<std::string>& TitleHistory() const { return FTitleHistory; }
  int HistoryIndex() const { return FHistoryIndex; }
  // Where each history entry was and what its forms held (null past the end).
  const PositionObj* PositionHistory(int Index) const;
  void ClearHistory();

  // --- the parts ---
  TPanel* BorderPanel() const { return FBorderPanel; }
  TPaintPanel* PaintPanel() const { return FPaintPanel; }
  T32ScrollBar* VScrollBar() const { return FVScrollBar; }
  TScrollBar* HScrollBar() const { return FHScrollBar; }
  TTimer* HoverTimer() const { return FHoverTimer; }
  // The platform controls of the page's forms.
  TViewerControlHost* ControlHost() { return &FControlHost; }
  // The pictures: the image cache and where pictures come from.
  TViewerImages* Images() { return &FImages; }
  // What an OnImageRequest handler hands back to say that the picture comes later.
  TMemoryStream* WaitStream() { return FImages.WaitStream(); }
  // The thickness of both bars, read once from the vertical bar.
  int BarThickness() const { return FBarThickness; }

  // --- published properties ---
  TColor DefBackground() const { return FBackground; }
  void SetDefBackground(TColor Value);
  THTMLBorderStyle BorderStyle() const { return FBorderStyle; }
  void SetBorderStyle(THTMLBorderStyle Value);
  int HistoryMaxCount() const { return FHistoryMaxCount; }
  void SetHistoryMaxCount(int Value);
  const std::string& DefFontName() const { return FFontName; }
  void SetDefFontName(const std::string& Value) { FFontName = Value; }
  const std::string& DefPreFontName() const { return FPreFontName; }
  void SetDefPreFontName(const std::string& Value);
  int DefFontSize() const { return FFontSize; }
  void SetDefFontSize(int Value) { FFontSize = Value < 6 ? 6 : Value; }
  TColor DefFontColor() const { return FFontColor; }
  void SetDefFontColor(TColor Value) { FFontColor = Value; }
  TColor DefHotSpotColor() const { return FHotSpotColor; }
  void SetDefHotSpotColor(TColor Value) { FHotSpotColor = Value; }
  TColor DefVisitedLinkColor() const { return FVisitedColor; }
  void SetDefVisitedLinkColor(TColor Value) { FVisitedColor = Value; }
  TColor DefOverLinkColor() const { return FOverColor; }
  void SetDefOverLinkColor(TColor Value) { FOverColor = Value; }
  int VisitedMaxCount() const { return FVisitedMaxCount; }
  void SetVisitedMaxCount(int Value);
  int ImageCacheCount() const { return FImages.ImageCacheCount(); }
  void SetImageCacheCount(int Value);
  bool ViewImages() const { return FViewImages; }
  void SetViewImages(bool Value);
  bool NoSelect() const { return FNoSelect; }
  void SetNoSelect(bool Value);
  TScrollStyle ScrollBars() const { return FScrollBars; }
  void SetScrollBars(TScrollStyle Value);
  int CharSet() const { return FCharSet; }
  void SetCharSet(int Value) { FCharSet = Value; }
  int MarginHeight() const { return FMarginHeight; }
  void SetMarginHeight(int Value) { FMarginHeight = Value; }
  int MarginWidth() const { return FMarginWidth; }
  void SetMarginWidth(int Value) { FMarginWidth = Value; }
  const std::string& ServerRoot() const { return FServerRoot; }
  void SetServerRoot(const std::string& Value);
  double PrintMarginLeft() const { return FPrintMarginLeft; }
  void SetPrintMarginLeft(double Value) { FPrintMarginLeft = Value; }
  double PrintMarginRight() const { return FPrintMarginRight; }
  void SetPrintMarginRight(double Value) { FPrintMarginRight = Value; }
  double PrintMarginTop() const { return FPrintMarginTop; }
  void SetPrintMarginTop(double Value) { FPrintMarginTop = Value; }
  double PrintMarginBottom() const { return FPrintMarginBottom; }
  void SetPrintMarginBottom(double Value) { FPrintMarginBottom = Value; }
  ThtmlViewerOptions htOptions() const { return FOptions; }
  void SethtOptions(ThtmlViewerOptions Value);

  // --- events ---
  THotSpotEvent OnHotSpotCovered;
  THotSpotClickEvent OnHotSpotClick;
  TProcessingEvent OnProcessing;
  ThtProgressEvent OnProgress;
  TParseEvent OnParseBegin;
  TNotifyEvent OnParseEnd;
  TMetaType OnMeta;
  TMetaRefreshType OnMetaRefresh;
  TSoundType OnSoundRequest;
  TIncludeType OnInclude;
  TGetBitmapEvent OnBitmapRequest;
  TGetImageEvent OnImageRequest;
  TGetStreamEvent OnhtStreamRequest;
  TImageClickEvent OnImageClick;
  TImageOverEvent OnImageOver;
  TRightClickEvent OnRightClick;
  TViewerMouseEvent OnMouseDouble;
  TNotifyEvent OnHistoryChange;
  TFormSubmitEvent OnFormSubmit;
  TObjectClickEvent OnObjectClick;
  ThtObjectEvent OnObjectFocus;
  ThtObjectEvent OnObjectBlur;
  ThtObjectEvent OnObjectChange;
  TPanelCreateEvent OnPanelCreate;
  TPanelDestroyEvent OnPanelDestroy;
  TPanelPrintEvent OnPanelPrint;
  TPagePrinted OnPrintHeader;
  TPagePrinted OnPrintFooter;
  TScriptEvent OnScript;

  // A form asks to be submitted: the request is stored and OnFormSubmit runs once
  // the event that caused it has been handled.
  void SubmitForm(const std::string& Action, const std::string& Target, const std::string& EncType,
                  const std::string& Method, const std::vector<std::string>& Results);

  unsigned DialogCode() const override { return DLGC_WANTARROWS; }
  void HandleMessage(TMessage& Message) override;
  void Loaded() override;

protected:
  void Resize() override;
  void KeyDown(uint16_t& Key, TShiftState Shift) override;
  bool DoMouseWheel(TShiftState Shift, int WheelDelta, TPoint MousePos) override;
  void DoEnter() override;
  void DoExit() override;
  void ColorChanged() override;

private:
  friend class TPaintPanel;
  friend class TViewerControlHost;

  // Loading (ViewerLoad.cpp).
  void SetProcessing(bool Value);
  void PrepareDocument();                 // hands the document its defaults
  void BeginLoad();                       // what comes before the text is read
  void ParseText(const std::string& Source, THtmlDocumentInfo& Info);   // reads an HTML text
  void FinishLoad(const THtmlDocumentInfo& Info, bool FromFile);   // laying out and showing
  void LoadFile(const std::string& FileName, ThtmlFileType Kind);
  void BuildImageDocument(const std::string& Src);
  void MetaHandler(const std::string& HttpEq, const std::string& Name, const std::string& Content);
  void Progress(ThtProgressStage Stage, int Percent);
  void MarkVisitedLinks();
  void LoadWith(const std::function<void(THtmlDocumentInfo& Info)>& Fill, bool FromFile);

  // Scrolling (ViewerScroll.cpp).
  int MaxVertical() const;                // the largest vertical position
  void SetVertical(int Y);                // stores Y in the bar and the document
  // Moves the view to Y; a move of exactly one small change scrolls the panel's
  // pixels and repaints the uncovered strip, anything else repaints the panel.
  void ScrollVertical(int Y, bool ScrollPixels);
  void ClampHorizontal();
  // Scrolls a form control that took the focus into view.
  void ScrollIntoView(const TFormControlObj& Control);
  void VScrollBarScroll(TObject* Sender, TScrollCode Code, int& ScrollPos);
  void HScrollBarChange(TObject* Sender);
  void StartAutoScroll();
  void AutoScrollPass();
  void StopAutoScroll();
  bool AutoScrollWanted(TPoint P) const;

  // Painting (ViewerPaint.cpp).
  void HTMLPaint(TPaintPanel* Panel);
  void DrawBackground(TCanvas* Canvas, const TRect& Clip);
  void UpdateFrame();

  // The pointer (ViewerMouse.cpp).
  void HTMLMouseDown(TMouseButton Button, TShiftState Shift, int X, int Y);
  void HTMLMouseMove(TShiftState Shift, int X, int Y);
  void HTMLMouseUp(TMouseButton Button, TShiftState Shift, int X, int Y);
  void HTMLMouseDblClk(TShiftState Shift, int X, int Y);
  void HoverTimerTimer(TObject* Sender);
  void ExtendSelection(int X, int Y);
  void EndPanning();
  TPoint PointerInPanel() const;

  // Links, visited list, history (ViewerNavigation.cpp).
  void HotSpotAction();
  bool IsVisitedUrl(const std::string& LinkUrl) const;
  void BumpHistory(const std::string& OldFile, const std::string& OldTitle, int64_t OldPos, ThtmlFileType OldKind,
                   std::vector<std::string> FormData = {});

  void AnimationTimerTimer(TObject* Sender);

  // The parts.
  TPanel* FBorderPanel = nullptr;
  TPaintPanel* FPaintPanel = nullptr;
  T32ScrollBar* FVScrollBar = nullptr;
  TScrollBar* FHScrollBar = nullptr;
  TTimer* FHoverTimer = nullptr;
  TTimer* FAnimationTimer = nullptr;
  // The pictures outlive the document, which gives its pictures back to them.
  TViewerImages FImages;
  std::unique_ptr<TSectionList> FSectionList;
  TCanvas FMeasure;                       // lays out and hit-tests (measures, never draws)
  TViewerControlHost FControlHost;
  int FBarThickness = 17;

  // Scroll state.
  int FScrollHeight = 0;
  int FMaxHScroll = 0;

  // Loading state.
  bool FProcessing = false;
  bool FLayoutRunning = false;
  std::string FDocumentSource;
  std::string FTitle, FBase, FBaseEx, FBaseTarget;
  std::string FCurrentFile;
  ThtmlFileType FCurrentFileType = HTMLType;
  int FRefreshDelay = 0;
  std::string FRefreshURL;

  // Pointer state.
  std::string FURL, FTarget;              // last reported as covered
  std::string FClickURL, FClickTarget;    // the link being followed
  bool FHotSpotClicked = false;
  int FCaretPos = 0;
  int FSelAnchor = -1;
  bool FMiddleScrollOn = false;
  int FMiddleY = 0;
  bool FLeftButtonDown = false;           // the left button is held (went down here)
  bool FWentDownHere = false;
  bool FAutoScrolling = false;
  bool FUpdatingBars = false;
  TCursor FCursorBeforePanning = crDefault;
  int FAutoScrollTimer = 0;
  uint64_t FLastAutoScroll = 0;

  // Visited list and history.
  std::vector<std::string> FVisited;
  std::vector<std::string> FHistory, FTitleHistory;
  std::vector<std::unique_ptr<PositionObj>> FPositionHistory;
  int FHistoryIndex = 0;

  // A form submission waiting for its posted message.
  struct TSubmitRequest {
    std::string Action, Target, EncType, Method;
    std::vector<std::string> Results;
  };
  TSubmitRequest FSubmit;

  // Published properties.
  TColor FBackground = clBtnFace;
  THTMLBorderStyle FBorderStyle = htFocused;
  int FHistoryMaxCount = 0;
  std::string FFontName = "Times New Roman";
  std::string FPreFontName = "Courier New";
  int FFontSize = 12;
  TColor FFontColor = clBtnText;
  TColor FHotSpotColor = clBlue;
  TColor FVisitedColor = clPurple;
  TColor FOverColor = clBlue;
  int FVisitedMaxCount = 50;
  bool FViewImages = true;
  bool FNoSelect = false;
  TScrollStyle FScrollBars = ssBoth;
  int FCharSet = 1;
  int FMarginHeight = 5;
  int FMarginWidth = 10;
  std::string FServerRoot;
  double FPrintMarginLeft = 2.0, FPrintMarginRight = 2.0, FPrintMarginTop = 2.0, FPrintMarginBottom = 2.0;
  ThtmlViewerOptions FOptions{htPrintTableBackground, htPrintMonochromeBlack};
};

} // namespace sumtrace
