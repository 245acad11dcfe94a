#pragma once
// The types of the viewer's published interface: its option and style enumerations,
// the event types, the history entry and the parameters of a right click.

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/core/Events.h"
#include "platform/core/Object.h"
#include "platform/core/Set.h"
#include "platform/core/Strings.h"
#include "platform/core/Stream.h"
#include "platform/gfx/Bitmap.h"
#include "platform/gfx/Canvas.h"
#include "platform/os/InputTypes.h"

namespace sumtrace {

class TFloatingObj;
class TFormControlObj;
class TPanel;

// The frame: none, always a single line, or a single line while the viewer has the focus.
enum THTMLBorderStyle : uint8_t { htFocused, htNone, htSingle };
extern const TEnumNames HTMLBorderStyleNames;

// Which scroll bars may appear.
enum TScrollStyle : uint8_t { ssNone, ssHorizontal, ssVertical, ssBoth };
extern const TEnumNames ScrollStyleNames;

// The viewer's options, in bit order.
enum htOptionEnum : uint8_t {
  htOverLinksActive,       // recolour a link while the pointer is over it
  htNoLinkUnderline,       // links are not underlined
  htPrintTableBackground,
  htPrintMonochromeBlack,
  htShowDummyCaret,
  htShowVScroll            // the vertical bar stays, disabled when it is not needed
};
using ThtmlViewerOptions = TSet<htOptionEnum>;
extern const TEnumNames HtOptionNames;

enum ThtProgressStage : uint8_t { psStarting, psRunning, psEnding };

// What the document is: an HTML text, a plain text, or one image.
enum ThtmlFileType : uint8_t { HTMLType, TextType, ImgType };

// A history entry: where the view was, what kind of document it showed, and the
// contents of its forms. The position is the one ReformatDocument keeps (see
// THTMLViewer::Position).
struct PositionObj {
  int64_t Pos = 0;
  ThtmlFileType FileType = HTMLType;
  std::vector<std::string> FormData;
};

// What lay under the pointer at a right click.
struct TRightClickParameters {
  std::string URL, Target;
  TFloatingObj* Image = nullptr;
  int ImageX = 0, ImageY = 0;
  std::string ClickWord;
};

using THotSpotEvent = std::function<void(TObject* Sender, const std::string& SRC)>;
using THotSpotClickEvent = std::function<void(TObject* Sender, const std::string& SRC, bool& Handled)>;
using TProcessingEvent = std::function<void(TObject* Sender, bool ProcessingOn)>;
using ThtProgressEvent = std::function<void(TObject* Sender, ThtProgressStage Stage, int PercentDone)>;
using TParseEvent = std::function<void(TObject* Sender, std::string& Source)>;
using TMetaType = std::function<void(TObject* Sender, const std::string& HttpEq, const std::string& Name,
                                     const std::string& Content)>;
using TMetaRefreshType = std::function<void(TObject* Sender, int Delay, const std::string& URL)>;
using TSoundType = std::function<void(TObject* Sender, const std::string& SRC, int Loop, bool Terminate)>;
// Buffer receives the text to insert (its size is the buffer's size).
using TIncludeType =
    std::function<void(TObject* Sender, const std::string& Command, TStrings* Params, std::string& Buffer)>;
using TGetBitmapEvent = std::function<void(TObject* Sender, const std::string& SRC, TBitmap*& Bitmap, TColor& Color)>;
using TGetImageEvent = std::function<void(TObject* Sender, const std::string& SRC, TMemoryStream*& Stream)>;
using TGetStreamEvent = TGetImageEvent;
using TImageClickEvent =
    std::function<void(TObject* Sender, TFloatingObj* Obj, TMouseButton Button, TShiftState Shift, int X, int Y)>;
using TImageOverEvent = std::function<void(TObject* Sender, TFloatingObj* Obj, TShiftState Shift, int X, int Y)>;
using TRightClickEvent = std::function<void(TObject* Sender, const TRightClickParameters& Parameters)>;
using TViewerMouseEvent =
    std::function<void(TObject* Sender, TMouseButton Button, TShiftState Shift, int X, int Y)>;
using TFormSubmitEvent = std::function<void(TObject* Sender, const std::string& Action, const std::string& Target,
                                            const std::string& EncType, const std::string& Method,
                                            TStringList* Results)>;
using TObjectClickEvent = std::function<void(TObject* Sender, TFormControlObj* Obj, const std::string& OnClick)>;
using ThtObjectEvent = std::function<void(TObject* Sender, TFormControlObj* Obj, const std::string& Attribute)>;
// A PANEL element's child window: the program fills it when it is made.
using TPanelCreateEvent = std::function<void(TObject* Sender, const std::string& AName, const std::string& AType,
                                             const std::string& SRC, TPanel* Panel)>;
using TPanelDestroyEvent = std::function<void(TObject* Sender, TPanel* Panel)>;
using TPanelPrintEvent = std::function<void(TObject* Sender, TPanel* Panel, TBitmap* Bitmap)>;
using TPagePrinted =
    std::function<void(TObject* Sender, TCanvas* Canvas, int NumPage, int X, int Y, bool& StopPrinting)>;
using TScriptEvent = std::function<void(TObject* Sender, const std::string& Name, const std::string& Language,
                                        const std::string& Script)>;

} // namespace sumtrace
