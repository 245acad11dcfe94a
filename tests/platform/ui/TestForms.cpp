/*
 * Defines two test forms whose controls come from layout texts kept in this file: TDemoForm, with
 * panels, speed buttons, labels, a toggle, a bit button, a timer and a popup menu, and TDemoDialog
 * with OK and Cancel buttons. Each class builds its class info and registers it along with its
 * layout. Each constructor then ties the event names the layout uses to member functions, and the
 * object names to pointer fields. TDemoForm's handlers append words to Log, so a test can read
 * back which events ran and in what order.
 */
#include "TestForms.h"

namespace sumtrace::test {

namespace {
// Layout of TDemoForm in the stored-form text format. Every On... value here is a name the
// TDemoForm constructor registers, and every child object name is one it binds to a field.
// LblCount names Menu as its popup menu, which MIFirstClick checks.
const char* DemoLayout = R"(object DemoForm: TDemoForm
  Left = 100
  Top = 80
  BorderIcons = [biSystemMenu, biMinimize]
  BorderStyle = bsDialog
  Caption = 'Demo form'
  ClientHeight = 200
  ClientWidth = 300
  Color = clBtnFace
  Font.Color = clWindowText
  Font.Height = -13
  Font.Name = 'Arial'
  Font.Style = []
  OldCreateOrder = False
  Position = poScreenCenter
  Scaled = False
  OnCreate = FormCreate
  OnShow = FormShow
  PixelsPerInch = 96
  TextHeight = 16
  object TopPanel: TPanel
    Left = 0
    Top = 0
    Width = 300
    Height = 41
    Align = alTop
    TabOrder = 0
    object SBGo: TSpeedButton
      Left = 8
      Top = 5
      Width = 97
      Height = 29
      Caption = '&Go'
      OnClick = SBGoClick
    end
    object SBOff: TSpeedButton
      Left = 108
      Top = 5
      Width = 97
      Height = 29
      Caption = 'Off'
      Enabled = False
      OnClick = SBOffClick
    end
  end
  object LblTitle: TLabel
    Left = 10
    Top = 50
    Width = 129
    Height = 16
    Alignment = taCenter
    AutoSize = False
    Caption = 'Title'
    Hint = 'The title|More about it'
    ShowHint = True
    OnMouseDown = LblTitleMouseDown
  end
  object LblCount: TLabel
    Left = 10
    Top = 70
    Caption = '0'
    PopupMenu = Menu
  end
  object SBToggle: TSpeedButton
    Left = 160
    Top = 50
    Width = 129
    Height = 29
    AllowAllUp = True
    GroupIndex = 999
    Caption = 'Animate'
    OnClick = SBToggleClick
  end
  object BBOk: TBitBtn
    Left = 160
    Top = 90
    Width = 113
    Height = 33
    Caption = 'OK'
    Kind = bkOK
    OnClick = BBOkClick
  end
  object BottomPanel: TPanel
    Left = 0
    Top = 150
    Width = 300
    Height = 30
    Align = alBottom
    BevelInner = bvRaised
    BevelOuter = bvLowered
    Caption = 'bottom'
  end
  object Tick: TTimer
    Interval = 10
    OnTimer = TickTimer
  end
  object Menu: TPopupMenu
    object MIFirst: TMenuItem
      Caption = '&First'
      OnClick = MIFirstClick
    end
    object MISecond: TMenuItem
      Caption = 'Second'
      OnClick = MISecondClick
    end
  end
end
)";

// Layout of TDemoDialog: OK closes with mrOk, Cancel is a bkCancel-kind button, and only OnShow is
// wired to code.
const char* DialogLayout = R"(object DemoDialog: TDemoDialog
  BorderStyle = bsDialog
  Caption = 'Dialog'
  ClientHeight = 80
  ClientWidth = 200
  Position = poScreenCenter
  OnShow = FormShow
  object BBOk: TBitBtn
    Left = 10
    Top = 40
    Width = 80
    Height = 30
    Caption = 'OK'
    Default = True
    ModalResult = mrOk
  end
  object BBCancel: TBitBtn
    Left = 110
    Top = 40
    Width = 80
    Height = 30
    Kind = bkCancel
  end
end
)";
} // namespace

// Built once, on the first call, as a function-local static whose parent entry is TForm's class
// info.
const TClassInfo& TDemoForm::StaticClass() {
  static const TClassInfo Info = TClassBuilder<TDemoForm>("TDemoForm", &TForm::StaticClass()).Creatable();
  return Info;
}
SUMTRACE_REGISTER_CLASS(TDemoForm)
SUMTRACE_REGISTER_LAYOUT(TDemoForm, DemoLayout)

TDemoForm::TDemoForm(TComponent* AOwner) : TForm(AOwner) {
  // Each string is a handler name written in DemoLayout (OnClick = SBGoClick and so on), so
  // renaming a method or a layout entry means changing both places.
  Handlers().Add("FormCreate", this, &TDemoForm::FormCreate);
  Handlers().Add("FormShow", this, &TDemoForm::FormShow);
  Handlers().Add("SBGoClick", this, &TDemoForm::SBGoClick);
  Handlers().Add("SBOffClick", this, &TDemoForm::SBOffClick);
  Handlers().Add("SBToggleClick", this, &TDemoForm::SBToggleClick);
  Handlers().Add("BBOkClick", this, &TDemoForm::BBOkClick);
  Handlers().Add("TickTimer", this, &TDemoForm::TickTimer);
  Handlers().Add("MIFirstClick", this, &TDemoForm::MIFirstClick);
  Handlers().Add("MISecondClick", this, &TDemoForm::MISecondClick);
  Handlers().Add("LblTitleMouseDown", this, &TDemoForm::LblTitleMouseDown);
  // Each string matches an object name in DemoLayout, and the member given is the field that
  // receives that object; the fields start as nullptr in the header.
  BindField("TopPanel", TopPanel);
  BindField("SBGo", SBGo);
  BindField("SBOff", SBOff);
  BindField("SBToggle", SBToggle);
  BindField("LblCount", LblCount);
  BindField("LblTitle", LblTitle);
  BindField("BBOk", BBOk);
  BindField("BottomPanel", BottomPanel);
  BindField("Tick", Tick);
  BindField("Menu", Menu);
  BindField("MIFirst", MIFirst);
  BindField("MISecond", MISecond);
}

// The timer is switched off at creation, so Ticks grows only after SBToggleClick enables it.
void TDemoForm::FormCreate(TObject*) {
  Log.push_back("create");
  Tick->SetEnabled(false);
}
void TDemoForm::FormShow(TObject*) { Log.push_back("show"); }
void TDemoForm::SBGoClick(TObject*) {
  Log.push_back("go");
  // The caption is the number of entries after this one is added: with create and show already
  // logged, the first Go click shows 3.
  LblCount->SetCaption(std::to_string(Log.size()));
}
void TDemoForm::SBOffClick(TObject*) { Log.push_back("off"); }
void TDemoForm::SBToggleClick(TObject*) {
  // Keeps the Down state as the handler sees it, so a test can tell whether the button had already
  // changed state when OnClick ran.
  ToggleDownInClick = SBToggle->Down();
  Log.push_back(SBToggle->Down() ? "toggle down" : "toggle up");
  Tick->SetEnabled(SBToggle->Down());
}
void TDemoForm::BBOkClick(TObject*) { Log.push_back("ok"); }
void TDemoForm::TickTimer(TObject*) { ++Ticks; }
void TDemoForm::MIFirstClick(TObject* Sender) {
  // Logs the longer text only when the sender is MIFirst and Menu->PopupComponent() is LblCount,
  // the one control whose layout names Menu.
  Log.push_back(Sender == MIFirst && Menu->PopupComponent() == LblCount ? "first on count" : "first");
}
void TDemoForm::MISecondClick(TObject*) { Log.push_back("second"); }
void TDemoForm::LblTitleMouseDown(TObject*, TMouseButton Button, TShiftState, int X, int Y) {
  // The button is written as its integer value, so a press with enum value 0 at (5, 7) logs "title
  // down 0 5,7".
  Log.push_back("title down " + std::to_string(Button) + " " + std::to_string(X) + "," + std::to_string(Y));
}

const TClassInfo& TDemoDialog::StaticClass() {
  static const TClassInfo Info = TClassBuilder<TDemoDialog>("TDemoDialog", &TForm::StaticClass()).Creatable();
  return Info;
}
SUMTRACE_REGISTER_CLASS(TDemoDialog)
SUMTRACE_REGISTER_LAYOUT(TDemoDialog, DialogLayout)

TDemoDialog::TDemoDialog(TComponent* AOwner) : TForm(AOwner) {
  // Only FormShow is wired; it counts shows in Shows.
  Handlers().Add("FormShow", this, &TDemoDialog::FormShow);
  BindField("BBOk", BBOk);
  BindField("BBCancel", BBCancel);
}

} // namespace sumtrace::test
