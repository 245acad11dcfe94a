/*
 * Runs a top-level form: its layout, its native window, showing, closing and modal dialogs. Layout
 * texts are registered by class name. AfterConstruction reads the nearest one up the class chain,
 * runs the field binders, makes the handle, fires OnCreate and only then shows the form. The
 * form's Left, Top, Width and Height include a frame and caption computed from BorderStyle, while
 * the native window covers just the client area. SetBounds, SyncNativeBounds and the native move
 * and resize events keep the two in step, with FSyncingBounds stopping an echo. The Send functions
 * inject input through the application queue and process it at once.
 */
#include "platform/ui/Forms.h"

#include <map>

#include "platform/core/ClassBuilder.h"
#include "platform/core/LayoutReader.h"
#include "platform/ui/Application.h"
#include "platform/ui/Button.h"
#include "platform/ui/Screen.h"
#include "platform/ui/Surface.h"

namespace sumtrace {

// The names under which layouts write these enum and set values.
const TEnumNames FormBorderStyleNames = {"bsNone", "bsSingle", "bsSizeable", "bsDialog", "bsToolWindow", "bsSizeToolWin"};
const TEnumNames BorderIconNames = {"biSystemMenu", "biMinimize", "biMaximize", "biHelp"};
const TEnumNames PositionNames = {"poDesigned", "poDefault", "poDefaultPosOnly", "poDefaultSizeOnly",
                                  "poScreenCenter", "poDesktopCenter", "poMainFormCenter", "poOwnerFormCenter"};
const TEnumNames ModalResultNames = {"mrNone", "mrOk", "mrCancel", "mrAbort", "mrRetry", "mrIgnore",
                                     "mrYes", "mrNo", "mrAll", "mrNoToAll", "mrYesToAll", "mrClose"};

namespace {
// A function-local static is built on first use, so registrations made from other static
// initializers find the map ready.
std::map<std::string, std::string>& Layouts() {
  static std::map<std::string, std::string> Map;
  return Map;
}
} // namespace

// Registering a class name again replaces its layout.
void RegisterFormLayout(const std::string& ClassName, const std::string& Text) { Layouts()[ClassName] = Text; }

const std::string* FindFormLayout(const std::string& ClassName) {
  auto It = Layouts().find(ClassName);
  return It == Layouts().end() ? nullptr : &It->second;
}

// Each property's last argument is its default value.
const TClassInfo& TCustomForm::StaticClass() {
  static const TClassInfo Info = TClassBuilder<TCustomForm>("TCustomForm", &TWinControl::StaticClass())
      .Boolean("Visible", &TCustomForm::Visible, &TCustomForm::SetVisible, false)
      .Integer("ClientWidth", &TCustomForm::ClientWidth, &TCustomForm::SetClientWidth)
      .Integer("ClientHeight", &TCustomForm::ClientHeight, &TCustomForm::SetClientHeight)
      .Enum("BorderStyle", &TCustomForm::BorderStyle, &TCustomForm::SetBorderStyle, FormBorderStyleNames, bsSizeable)
      .Set("BorderIcons", &TCustomForm::BorderIcons, &TCustomForm::SetBorderIcons, BorderIconNames,
           TBorderIcons{biSystemMenu, biMinimize, biMaximize}.Bits())
      .Enum("Position", &TCustomForm::Position, &TCustomForm::SetPosition, PositionNames, poDesigned)
      .Object("Icon", &TCustomForm::Icon)
      .Boolean("KeyPreview", &TCustomForm::KeyPreview, &TCustomForm::SetKeyPreview, false)
      .Boolean("Scaled", &TCustomForm::Scaled, &TCustomForm::SetScaled, true)
      .Boolean("OldCreateOrder", &TCustomForm::OldCreateOrder, &TCustomForm::SetOldCreateOrder, false)
      .Integer("PixelsPerInch", &TCustomForm::PixelsPerInch, &TCustomForm::SetPixelsPerInch)
      .Integer("TextHeight", &TCustomForm::TextHeight, &TCustomForm::SetTextHeight)
      .Component("ActiveControl", &TCustomForm::ActiveControl, &TCustomForm::SetActiveControl)
      .Event("OnCreate", &TCustomForm::OnCreate)
      .Event("OnShow", &TCustomForm::OnShow)
      .Event("OnHide", &TCustomForm::OnHide)
      .Event("OnActivate", &TCustomForm::OnActivate)
      .Event("OnDeactivate", &TCustomForm::OnDeactivate)
      .Event("OnDestroy", &TCustomForm::OnDestroy)
      .Event("OnPaint", &TCustomForm::OnPaint)
      .Event("OnClose", &TCustomForm::OnClose)
      .Event("OnCloseQuery", &TCustomForm::OnCloseQuery);
  return Info;
}

const TClassInfo& TForm::StaticClass() {
  static const TClassInfo Info = TClassBuilder<TForm>("TForm", &TCustomForm::StaticClass()).Creatable();
  return Info;
}
SUMTRACE_REGISTER_CLASS(TForm)

TForm::TForm(TComponent* AOwner) : TCustomForm(AOwner) {}

TCustomForm::TCustomForm(TComponent* AOwner) : TWinControl(AOwner) {
  // Every form starts hidden at 320x240 and, when an application exists, is made known to it.
  SetVisible(false);
  SetBounds(0, 0, 320, 240);
  if (Application) Application->RegisterForm(this);
}

TCustomForm::~TCustomForm() {
  // Exceptions from OnDestroy are swallowed, so the destructor always finishes its cleanup.
  if (OnDestroy) {
    try {
      OnDestroy(this);
    } catch (...) {
    }
  }
  // A form destroyed while modal leaves the application's modal stack.
  if (FModal && Application) Application->PopModal(this);
  // The form's components refer to it (as parent, as owner's form): they go first,
  // while the form is still whole.
  DestroyComponents();
  // The remaining child controls go from last to first, each removed before it is deleted.
  while (ControlCount() > 0) {
    TControl* C = Controls(ControlCount() - 1);
    RemoveControl(C);
    delete C;
  }
  if (HandleAllocated()) DestroyHandle();
  if (Application) {
    Application->UnregisterForm(this);
    Application->ControlDestroying(this);
  }
}

void TCustomForm::BindFailed(const std::string& Name, const char* Problem) const {
  // The message joins the form's class name, the component name and the problem.
  throw ELayoutError(ClassName() + ": component " + Name + " " + Problem);
}

void TCustomForm::AfterConstruction() {
  // Later calls do nothing once creation has succeeded.
  if (FCreated) return;
  FCreating = true;
  try {
    // The layout of the form's own class, or of the nearest base class that has one.
    for (const TClassInfo* C = &ClassType(); C; C = C->Parent) {
      if (const std::string* Text = FindFormLayout(C->Name)) {
        ReadLayout(*Text, this, C->Name);
        break;
      }
    }
    // Binders run after the layout, so the components they look for already exist; a failed one
    // can throw through BindFailed.
    for (auto& Bind : FFields) Bind();
    HandleNeeded();
    if (OnCreate) OnCreate(this);
  } catch (...) {
    // On failure the creating flag is cleared and FCreated stays false before the exception goes
    // on.
    FCreating = false;
    throw;
  }
  FCreating = false;
  FCreated = true;
  // VisibleChanged skips showing while creating, so a form loaded as visible appears only here,
  // after OnCreate.
  if (Visible()) ShowWindowNow();
}

// --- geometry ---

int TCustomForm::FrameWidth() const {
  // The frame is 4 pixels for sizeable styles, 3 for other framed styles and 0 for bsNone.
  switch (FBorderStyle) {
    case bsNone: return 0;
    case bsSizeable:
    case bsSizeToolWin: return 4;
    default: return 3;
  }
}

// Tool windows get an 18-pixel caption and other framed styles 23.
int TCustomForm::CaptionHeight() const {
  switch (FBorderStyle) {
    case bsNone: return 0;
    case bsToolWindow:
    case bsSizeToolWin: return 18;
    default: return 23;
  }
}

// For a bsSizeable form of 320x240, F = 4 and the caption is 23, so the client area is 312x209.
// Each size is held at zero or above.
TRect TCustomForm::ClientRect() const {
  int F = FrameWidth();
  return Rect(0, 0, std::max(0, Width() - 2 * F), std::max(0, Height() - 2 * F - CaptionHeight()));
}

// The screen position of the client area's top-left corner.
TPoint TCustomForm::ClientOrigin() const { return Point(Left() + FrameWidth(), Top() + FrameWidth() + CaptionHeight()); }

void TCustomForm::SetBorderStyle(TFormBorderStyle Value) {
  if (Value == FBorderStyle) return;
  // The client area keeps its size; the frame grows or shrinks around it.
  TRect C = ClientRect();
  FBorderStyle = Value;
  SetClientSizeInternal(C.Width(), C.Height());
  if (FWindow) {
    // The desktop cannot change a window's kind of frame in place: make a new one.
    bool Shown = FWindow->Visible();
    if (TSurface* S = RootSurface(false)) S->Window = nullptr;
    FWindow.reset();
    CreateWnd();
    if (Shown) ShowWindowNow();
  }
}

void TCustomForm::SetClientSizeInternal(int AWidth, int AHeight) {
  int F = FrameWidth();
  // This is the inverse of ClientRect: the frame and caption are added to the client size.
  SetBounds(Left(), Top(), AWidth + 2 * F, AHeight + 2 * F + CaptionHeight());
}

void TCustomForm::SetBounds(int ALeft, int ATop, int AWidth, int AHeight) {
  TWinControl::SetBounds(ALeft, ATop, AWidth, AHeight);
  // FSyncingBounds is set while bounds come from the native window, so they are not sent back to
  // it.
  if (!FSyncingBounds) SyncNativeBounds();
}

void TCustomForm::SyncNativeBounds() {
  if (!FWindow) return;
  TPoint O = ClientOrigin();
  // Only the client area is given to the native window; the desktop decorates it when Decorated is
  // set.
  TRect B = Bounds(O.X, O.Y, ClientWidth(), ClientHeight());
  // The native window is moved only when its bounds differ.
  if (!(FWindow->Bounds() == B)) FWindow->SetBounds(B);
}

void TCustomForm::SetIcon(TBitmap* Value) {
  FIcon.Assign(Value);
  // An empty icon is not passed to the window.
  if (FWindow && !FIcon.Empty()) FWindow->SetIcon(FIcon);
}

// --- the native window ---

TWindowParams TCustomForm::WindowParams() const {
  TWindowParams P;
  P.Kind = wkNormal;
  P.Title = Caption();
  TPoint O = ClientOrigin();
  P.Bounds = Bounds(O.X, O.Y, ClientWidth(), ClientHeight());
  P.Decorated = FBorderStyle != bsNone;
  P.Resizable = FBorderStyle == bsSizeable || FBorderStyle == bsSizeToolWin;
  return P;
}

void TCustomForm::CreateWnd() {
  TWinControl::CreateWnd();
  // A form has at most one native window, and none without an application.
  if (FWindow || !Application) return;
  FWindow = Application->WindowSystem()->CreateNativeWindow(WindowParams());
  if (!FIcon.Empty()) FWindow->SetIcon(FIcon);
  // The root surface draws into this window from now on.
  if (TSurface* S = RootSurface(false)) S->Window = FWindow.get();
}

void TCustomForm::DestroyWnd() {
  // The surface drops its window pointer before the window is freed.
  if (TSurface* S = RootSurface(false)) S->Window = nullptr;
  FWindow.reset();
  TWinControl::DestroyWnd();
}

void TCustomForm::TextChanged() {
  TWinControl::TextChanged();
  if (FWindow) FWindow->SetTitle(Caption());
}

void TCustomForm::PaintWindow(TCanvas* Canvas) {
  Canvas->Brush()->SetStyle(bsSolid);
  Canvas->Brush()->SetColor(Color());
  // The client area is filled with the form's colour before OnPaint draws over it.
  Canvas->FillRect(ClientRect());
  if (OnPaint) OnPaint(this);
}

// --- showing and closing ---

void TCustomForm::PlaceOnScreen() {
  // Placement happens once, on the first show; later shows keep where the form is.
  if (FPlaced) return;
  FPlaced = true;
  TSize Screen = Application->WindowSystem()->ScreenSize();
  TCustomForm* Center = nullptr;
  switch (FPosition) {
    case poScreenCenter:
    case poDesktopCenter:
      // On a 1024x768 screen, a 320x240 form goes to (352, 264).
      SetBounds((Screen.cx - Width()) / 2, (Screen.cy - Height()) / 2, Width(), Height());
      break;
    case poMainFormCenter:
    case poOwnerFormCenter:
      Center = dynamic_cast<TCustomForm*>(Owner());
      // poMainFormCenter always uses the main form. poOwnerFormCenter uses the owner when it is a
      // form, and the main form otherwise.
      if (!Center || FPosition == poMainFormCenter) Center = Application->MainForm();
      // If there is no such form, or it is this form, or it is hidden, the form is centred on the
      // screen instead.
      if (Center && Center != this && Center->Visible())
        SetBounds(Center->Left() + (Center->Width() - Width()) / 2, Center->Top() + (Center->Height() - Height()) / 2,
                  Width(), Height());
      else
        SetBounds((Screen.cx - Width()) / 2, (Screen.cy - Height()) / 2, Width(), Height());
      break;
    default:
      break;
  }
}

void TCustomForm::Show() {
  SetVisible(true);
  // Raising also brings forward a form that was already visible.
  if (FWindow) FWindow->Raise();
}

void TCustomForm::VisibleChanged() {
  TWinControl::VisibleChanged();
  if (FCreating || ComponentState().Contains(csLoading)) return;   // shown after OnCreate
  if (Visible()) {
    ShowWindowNow();
  } else {
    if (FWindow) FWindow->SetVisible(false);
    // Hiding a modal form that has no result gives mrCancel, which ends its loop.
    if (FModal && FModalResult == mrNone) FModalResult = mrCancel;
    if (Application) Application->ControlDestroying(this);   // drops hover and capture on it
    DoHide();
  }
}

void TCustomForm::ShowWindowNow() {
  // The handle exists and the form is placed before the bounds reach the window and it becomes
  // visible; the whole surface is then repainted.
  HandleNeeded();
  PlaceOnScreen();
  SyncNativeBounds();
  if (FWindow) {
    FWindow->SetTitle(Caption());
    FWindow->SetVisible(true);
  }
  if (TSurface* S = RootSurface(false)) {
    S->InvalidateAll();
  }
  DoShow();
  if (Application) Application->PaintAll();
}

void TCustomForm::DoShow() {
  if (OnShow) OnShow(this);
}

void TCustomForm::DoHide() {
  if (OnHide) OnHide(this);
}

TModalResult TCustomForm::ShowModal() {
  // Only a hidden, enabled, not-yet-modal form can be shown modally.
  if (Visible() || !Enabled() || FModal)
    throw EInvalidOperation("Cannot make a visible window modal");
  // The hint and mouse capture are dropped before the dialog takes over input.
  Application->CancelHint();
  Application->SetCaptureControl(nullptr);
  FModalResult = mrNone;
  FModal = true;
  Application->PushModal(this);
  try {
    Show();
    while (true) {
      // The nested loop runs until a result is set or the application is terminating.
      Application->RunNestedLoop([this] { return FModalResult != mrNone || Application->Terminated(); });
      if (Application->Terminated()) {
        FModalResult = mrCancel;
        break;
      }
      // Closing may be refused; the dialog then stays.
      TCloseAction Action = caHide;
      // If OnCloseQuery refuses, or OnClose sets caNone, the result is reset and the loop runs
      // again. Any other action ends it, and the form is hidden.
      if (CloseQuery()) DoClose(Action);
      else Action = caNone;
      if (Action != caNone) break;
      FModalResult = mrNone;
    }
  } catch (...) {
    // On an exception, the modal state, modal stack and visibility are undone as on a normal exit,
    // and the exception goes on.
    FModal = false;
    Application->PopModal(this);
    Hide();
    throw;
  }
  FModal = false;
  Application->PopModal(this);
  Hide();
  return FModalResult;
}

bool TCustomForm::CloseQuery() {
  bool CanClose = true;
  if (OnCloseQuery) OnCloseQuery(this, CanClose);
  return CanClose;
}

void TCustomForm::DoClose(TCloseAction& Action) {
  if (OnClose) OnClose(this, Action);
}

void TCustomForm::Close() {
  if (FModal) {
    // A dialog closes by leaving its loop, which hides it.
    FModalResult = mrCancel;
    return;
  }
  // Non-modal forms ask OnCloseQuery and then OnClose.
  if (!CloseQuery()) return;
  TCloseAction Action = caHide;
  DoClose(Action);
  if (Action == caNone) return;
  // Closing the main form hides it and terminates the application, whatever the action was.
  if (Application && Application->MainForm() == this) {
    Hide();
    Application->Terminate();
    return;
  }
  if (Action == caFree) Release();
  else Hide();
}

// Deletion is deferred until CM_RELEASE is handled, after the current call has returned.
void TCustomForm::Release() { PostMessage(CM_RELEASE); }

void TCustomForm::HandleMessage(TMessage& Message) {
  if (Message.Msg == CM_RELEASE) {
    // Nothing touches the object after the delete.
    delete this;
    return;
  }
  TWinControl::HandleMessage(Message);
}

// --- focus and keys ---

void TCustomForm::SetActiveControl(TWinControl* Control) {
  // The form itself counts as no active control. Controls outside the form are ignored, and the
  // old control exits before the new one enters.
  if (Control == this) Control = nullptr;
  if (Control == FActiveControl) return;
  if (Control && !ContainsControl(Control)) return;
  TWinControl* Old = FActiveControl;
  FActiveControl = Control;
  if (Old) Old->DoExit();
  // DoExit may have moved the focus elsewhere; DoEnter runs only if this control is still the
  // active one.
  if (Control && FActiveControl == Control) Control->DoEnter();
}

void TCustomForm::ControlRemoved(TControl* Control) {
  // The active control is forgotten if it is removed or lies inside the removed control.
  if (FActiveControl && (FActiveControl == Control ||
                         (dynamic_cast<TWinControl*>(Control) &&
                          static_cast<TWinControl*>(Control)->ContainsControl(FActiveControl))))
    FActiveControl = nullptr;
}

bool TCustomForm::DialogKey(uint16_t Key, TShiftState Shift) {
  // Tab and Shift+Tab move the focus; with Ctrl or Alt, Tab is left to others.
  if (Key == VK_TAB && !Shift.Contains(ssCtrl) && !Shift.Contains(ssAlt)) {
    SelectNext(FActiveControl, !Shift.Contains(ssShift));
    return true;
  }
  if (Key != VK_RETURN && Key != VK_ESCAPE) return false;
  // The default button answers Return, the cancel button Escape.
  std::function<TButton*(TWinControl*)> Find = [&](TWinControl* P) -> TButton* {
    for (int I = 0; I < P->ControlCount(); ++I) {
      TControl* C = P->Controls(I);
      if (!C->Visible() || !C->Enabled()) continue;
      if (auto* B = dynamic_cast<TButton*>(C); B && (Key == VK_RETURN ? B->Default() : B->Cancel())) return B;
      if (auto* W = dynamic_cast<TWinControl*>(C))
        if (TButton* B = Find(W)) return B;
    }
    return nullptr;
  };
  if (TButton* B = Find(this)) {
    B->Click();
    return true;
  }
  return false;
}

void TCustomForm::KeyDown(uint16_t& Key, TShiftState Shift) {
  TWinControl::KeyDown(Key, Shift);
}

// --- native events ---

void TCustomForm::HandleNativeEvent(const TInputEvent& Event) {
  switch (Event.Kind) {
    case ikClose:
      Close();
      break;
    case ikExpose:
      // The client area is marked to be presented again.
      if (TSurface* S = RootSurface(false)) S->MarkPresent(Rect(0, 0, ClientWidth(), ClientHeight()));
      break;
    case ikMoved: {
      // Event bounds describe the client area, so the frame and caption are subtracted to get the
      // form's position.
      FSyncingBounds = true;
      SetBounds(Event.Bounds.Left - FrameWidth(), Event.Bounds.Top - FrameWidth() - CaptionHeight(), Width(),
                Height());
      FSyncingBounds = false;
      break;
    }
    case ikResized: {
      FSyncingBounds = true;
      // The new client size comes from the native window, and the frame is added around it.
      SetClientSizeInternal(Event.Bounds.Width(), Event.Bounds.Height());
      FSyncingBounds = false;
      break;
    }
    case ikFocusGained:
      if (OnActivate) OnActivate(this);
      break;
    case ikFocusLost:
      if (OnDeactivate) OnDeactivate(this);
      break;
    default:
      break;
  }
}

// --- injected input ---

void TCustomForm::Send(TInputEvent Event) {
  // The handle is made first so the event can name the window; the application processes it before
  // Send returns.
  HandleNeeded();
  Event.Window = FWindow ? FWindow->Id() : 0;
  Application->InjectInput(Event);
  Application->ProcessMessages();
}

namespace {
// A pointer event at (X, Y) of the form's client area.
TInputEvent PointerEvent(TInputKind Kind, int X, int Y, TShiftState Shift, TMouseButton Button = mbLeft) {
  TInputEvent E;
  E.Kind = Kind;
  E.Button = Button;
  E.X = X;
  E.Y = Y;
  E.Shift = Shift;
  return E;
}
} // namespace

void TCustomForm::SendMouseDown(TMouseButton Button, int X, int Y, TShiftState Shift) {
  Send(PointerEvent(ikMouseDown, X, Y, Shift, Button));
}

void TCustomForm::SendMouseUp(TMouseButton Button, int X, int Y, TShiftState Shift) {
  Send(PointerEvent(ikMouseUp, X, Y, Shift, Button));
}

void TCustomForm::SendMouseMove(int X, int Y, TShiftState Shift) { Send(PointerEvent(ikMouseMove, X, Y, Shift)); }

void TCustomForm::SendClick(int X, int Y, TMouseButton Button) {
  // The pointer moves over the point before pressing and releasing there.
  SendMouseMove(X, Y);
  SendMouseDown(Button, X, Y);
  SendMouseUp(Button, X, Y);
}

void TCustomForm::SendDblClick(int X, int Y) {
  // As with a real double-click, a single click comes first, then a second press marked as two
  // clicks.
  SendClick(X, Y);
  TInputEvent E = PointerEvent(ikMouseDown, X, Y, {});
  E.Clicks = 2;
  Send(E);
  SendMouseUp(mbLeft, X, Y);
}

void TCustomForm::SendMouseWheel(int X, int Y, int WheelDelta, TShiftState Shift) {
  TInputEvent E = PointerEvent(ikMouseWheel, X, Y, Shift);
  E.WheelDelta = WheelDelta;
  Send(E);
}

void TCustomForm::SendKey(uint16_t Key, TShiftState Shift) {
  TInputEvent E;
  E.Kind = ikKeyDown;
  E.Key = Key;
  E.Shift = Shift;
  Send(E);
  char Ch = 0;
  // Only Return, Escape, Backspace, Space, digits and letters produce a character. Letters are
  // lower case unless Shift is held: 'A' (65) + 32 gives 'a'. Ctrl or Alt suppress the character,
  // and the key-up follows.
  if (Key == VK_RETURN) Ch = '\r';
  else if (Key == VK_ESCAPE) Ch = 27;
  else if (Key == VK_BACK) Ch = 8;
  else if (Key == VK_SPACE) Ch = ' ';
  else if (Key >= '0' && Key <= '9') Ch = static_cast<char>(Key);
  else if (Key >= 'A' && Key <= 'Z') Ch = static_cast<char>(Shift.Contains(ssShift) ? Key : Key + 32);
  if (Ch && !Shift.Contains(ssCtrl) && !Shift.Contains(ssAlt)) SendChar(Ch);
  E.Kind = ikKeyUp;
  Send(E);
}

void TCustomForm::SendChar(char Key) {
  TInputEvent E;
  E.Kind = ikChar;
  E.Char = Key;
  Send(E);
}

void TCustomForm::ClickControl(TControl* Control, TMouseButton Button) {
  TPoint O = Control->FormOffset();
  // The click lands at the control's centre, measured from its FormOffset.
  SendClick(O.X + Control->Width() / 2, O.Y + Control->Height() / 2, Button);
}

void TCustomForm::HoverControl(TControl* Control) {
  TPoint O = Control->FormOffset();
  SendMouseMove(O.X + Control->Width() / 2, O.Y + Control->Height() / 2);
}

} // namespace sumtrace
