#pragma once
// Forms: the program's top-level windows.
//
// A form class registers its stored layout under its class name
// (SUMTRACE_REGISTER_LAYOUT) and its event handlers in its constructor
// (Handlers().Add("FormCreate", this, &TForm1::FormCreate)); components it wants
// to reach by field are bound by name (BindField("SBExit", SBExit)).
// Application->CreateForm constructs the form, reads the layout, fills the bound
// fields and runs OnCreate.

#include <any>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/core/Component.h"
#include "platform/gfx/Bitmap.h"
#include "platform/os/WindowSystem.h"
#include "platform/ui/Control.h"

namespace sumtrace {

enum TFormBorderStyle : uint8_t { bsNone, bsSingle, bsSizeable, bsDialog, bsToolWindow, bsSizeToolWin };
enum TBorderIcon : uint8_t { biSystemMenu, biMinimize, biMaximize, biHelp };
using TBorderIcons = TSet<TBorderIcon>;
enum TPosition : uint8_t {
  poDesigned, poDefault, poDefaultPosOnly, poDefaultSizeOnly, poScreenCenter, poDesktopCenter,
  poMainFormCenter, poOwnerFormCenter
};
enum TCloseAction : uint8_t { caNone, caHide, caFree, caMinimize };

extern const TEnumNames FormBorderStyleNames;
extern const TEnumNames BorderIconNames;
extern const TEnumNames PositionNames;

using TModalResult = int;
constexpr TModalResult mrNone = 0, mrOk = 1, mrCancel = 2, mrAbort = 3, mrRetry = 4, mrIgnore = 5,
                       mrYes = 6, mrNo = 7, mrAll = 8, mrNoToAll = 9, mrYesToAll = 10, mrClose = 11;
extern const TEnumNames ModalResultNames;

using TCloseEvent = std::function<void(TObject* Sender, TCloseAction& Action)>;
using TCloseQueryEvent = std::function<void(TObject* Sender, bool& CanClose)>;

// The message a form posts to itself to be deleted once the loop is back at the top.
constexpr unsigned CM_RELEASE = 0xB000 + 33;

class TCustomForm : public TWinControl {
  SUMTRACE_CLASS(TCustomForm)
  explicit TCustomForm(TComponent* AOwner);
  ~TCustomForm() override;

  // Reads the stored layout registered for this form's class (if any), fills the
  // bound fields and runs OnCreate; Application->CreateForm calls it.
  virtual void AfterConstruction();

  TFormBorderStyle BorderStyle() const { return FBorderStyle; }
  void SetBorderStyle(TFormBorderStyle Value);
  TBorderIcons BorderIcons() const { return FBorderIcons; }
  void SetBorderIcons(TBorderIcons Value) { FBorderIcons = Value; }
  TPosition Position() const { return FPosition; }
  void SetPosition(TPosition Value) { FPosition = Value; }
  TBitmap* Icon() { return &FIcon; }
  void SetIcon(TBitmap* Value);
  bool KeyPreview() const { return FKeyPreview; }
  void SetKeyPreview(bool Value) { FKeyPreview = Value; }
  // Accepted from layouts and ignored: the window is always laid out at 96 dpi.
  bool Scaled() const { return FScaled; }
  void SetScaled(bool Value) { FScaled = Value; }
  bool OldCreateOrder() const { return FOldCreateOrder; }
  void SetOldCreateOrder(bool Value) { FOldCreateOrder = Value; }
  int PixelsPerInch() const { return FPixelsPerInch; }
  void SetPixelsPerInch(int Value) { FPixelsPerInch = Value; }
  int TextHeight() const { return FTextHeight; }
  void SetTextHeight(int Value) { FTextHeight = Value; }

  TRect ClientRect() const override;
  // The screen position of the client area's top-left corner.
  TPoint ClientOrigin() const;
  // The frame and title bar drawn around the client area by the desktop.
  int FrameWidth() const;
  int CaptionHeight() const;

  void Show();
  void Hide() { SetVisible(false); }
  // Shows the form and runs a nested loop until ModalResult is set; returns it.
  TModalResult ShowModal();
  void Close();
  // Deletes the form once the loop has finished the current message.
  void Release();
  bool Modal() const { return FModal; }
  TModalResult ModalResult() const { return FModalResult; }
  void SetModalResult(TModalResult Value) { FModalResult = Value; }
  bool CloseQuery();

  TWinControl* ActiveControl() const { return FActiveControl; }
  void SetActiveControl(TWinControl* Control);
  // Tab, Return (the default button) and Escape (the cancel button) for the form.
  virtual bool DialogKey(uint16_t Key, TShiftState Shift);

  // The native window, or nullptr before the form has one.
  TNativeWindow* NativeWindow() const { return FWindow.get(); }
  // The back buffer (the client area's pixels).
  TBitmap* BackBuffer() { return SurfaceBitmap(); }

  // Named handlers for stored layouts.
  THandlerTable& Handlers() { return FHandlers; }
  std::any MethodAddress(const std::string& Name) const override { return FHandlers.Find(Name); }
  // Fills Field with the component of that name once the layout has been read
  // (ELayoutError when it is missing or of another class).
  template <class T>
  void BindField(const std::string& Name, T*& Field) {
    FFields.push_back([this, Name, &Field] { Field = FindBound<T>(Name); });
  }

  // Input as if the user gave it, in client coordinates; each call handles what it
  // caused (ProcessMessages) before it returns. For tests and demonstrations.
  void SendMouseDown(TMouseButton Button, int X, int Y, TShiftState Shift = {});
  void SendMouseUp(TMouseButton Button, int X, int Y, TShiftState Shift = {});
  void SendMouseMove(int X, int Y, TShiftState Shift = {});
  void SendClick(int X, int Y, TMouseButton Button = mbLeft);
  void SendDblClick(int X, int Y);
  void SendMouseWheel(int X, int Y, int WheelDelta, TShiftState Shift = {});
  void SendKey(uint16_t Key, TShiftState Shift = {});
  void SendChar(char Key);
  // Clicks the middle of Control (which must be on this form).
  void ClickControl(TControl* Control, TMouseButton Button = mbLeft);
  // Moves the pointer to the middle of Control.
  void HoverControl(TControl* Control);

  TNotifyEvent OnCreate;
  TNotifyEvent OnShow;
  TNotifyEvent OnHide;
  TNotifyEvent OnActivate;
  TNotifyEvent OnDeactivate;
  TNotifyEvent OnDestroy;
  TNotifyEvent OnPaint;
  TCloseEvent OnClose;
  TCloseQueryEvent OnCloseQuery;

  // Called by the loop.
  void HandleNativeEvent(const TInputEvent& Event);
  void ControlRemoved(TControl* Control);
  void HandleMessage(TMessage& Message) override;

protected:
  virtual TWindowParams WindowParams() const;
  void CreateWnd() override;
  void DestroyWnd() override;
  void PaintWindow(TCanvas* Canvas) override;
  void VisibleChanged() override;
  void TextChanged() override;
  virtual void DoShow();
  virtual void DoHide();
  virtual void DoClose(TCloseAction& Action);
  void KeyDown(uint16_t& Key, TShiftState Shift) override;
  void SetBounds(int ALeft, int ATop, int AWidth, int AHeight) override;
  void SetClientSizeInternal(int AWidth, int AHeight);

private:
  template <class T>
  T* FindBound(const std::string& Name) const;
  [[noreturn]] void BindFailed(const std::string& Name, const char* Problem) const;
  void ShowWindowNow();
  void PlaceOnScreen();
  void SyncNativeBounds();
  void Send(TInputEvent Event);

  TFormBorderStyle FBorderStyle = bsSizeable;
  TBorderIcons FBorderIcons{biSystemMenu, biMinimize, biMaximize};
  TPosition FPosition = poDesigned;
  TBitmap FIcon;
  bool FKeyPreview = false;
  bool FScaled = true;
  bool FOldCreateOrder = false;
  int FPixelsPerInch = 96;
  int FTextHeight = 13;
  bool FModal = false;
  TModalResult FModalResult = mrNone;
  TWinControl* FActiveControl = nullptr;
  THandlerTable FHandlers;
  std::vector<std::function<void()>> FFields;
  std::unique_ptr<TNativeWindow> FWindow;
  bool FCreated = false;        // AfterConstruction has run
  bool FPlaced = false;         // positioned on the screen by Position
  bool FSyncingBounds = false;  // bounds come from the window system
};

template <class T>
T* TCustomForm::FindBound(const std::string& Name) const {
  TComponent* C = FindComponent(Name);
  if (!C) BindFailed(Name, "is missing");
  T* Typed = dynamic_cast<T*>(C);
  if (!Typed) BindFailed(Name, "is of another class");
  return Typed;
}

class TForm : public TCustomForm {
  SUMTRACE_CLASS(TForm)
  explicit TForm(TComponent* AOwner);
};

// Stored layouts of form classes, by class name.
void RegisterFormLayout(const std::string& ClassName, const std::string& Text);
// The layout registered for that class name, or nullptr.
const std::string* FindFormLayout(const std::string& ClassName);

// Registers a form class's layout text (a string or a char array with its size).
#define SUMTRACE_REGISTER_LAYOUT(T, ...)                                          \
  namespace {                                                                     \
  [[maybe_unused]] const bool LayoutRegistered_##T =                              \
      (::sumtrace::RegisterFormLayout(#T, std::string(__VA_ARGS__)), true);       \
  }

} // namespace sumtrace
