// The chart's item store: a growable array of drawing items, appended to in blocks
// of AllocSize slots, which several charts may display at once.

#include <algorithm>

#include "chart/ZAzuva.h"
#include "platform/ui/Application.h"

namespace sumtrace {

void TCustomZAzuva::SetAllocSize(int Value) {
  if (Value >= 1 && Value <= 1000000) FAllocSize = Value;
}

void TCustomZAzuva::SetClassDefault(uint8_t Value) {
  if (Value <= 254) FClassDefault = Value;
}

void TCustomZAzuva::SetDataLayer(int Value) { FDataLayer = std::clamp(Value, 1, MaxDataLayers); }

bool TCustomZAzuva::ClassVisible(int ClassNum) const {
  return ClassNum >= 0 && ClassNum <= 255 && FClassVisible[static_cast<size_t>(ClassNum)];
}

void TCustomZAzuva::SetClassVisible(int ClassNum, bool Value) {
  if (ClassNum >= 0 && ClassNum <= 255) FClassVisible[static_cast<size_t>(ClassNum)] = Value;
}

bool TCustomZAzuva::LayerVisible(int Layer) const {
  return Layer >= 1 && Layer <= MaxDataLayers && FLayerVisible[static_cast<size_t>(Layer - 1)];
}

void TCustomZAzuva::SetLayerVisible(int Layer, bool Value) {
  if (Layer >= 1 && Layer <= MaxDataLayers) FLayerVisible[static_cast<size_t>(Layer - 1)] = Value;
}

TChartItem& TCustomZAzuva::NewSlot() {
  if (!FItems) FItems = std::make_shared<TItemArray>();
  if (FItemCount >= FItems->Capacity) {
    // Grows by a whole block; the items already stored stay (an allocation failure
    // leaves them as they were).
    const size_t Grown = static_cast<size_t>(FItems->Capacity) + static_cast<size_t>(FAllocSize);
    if (FItems->Slots.size() < Grown) FItems->Slots.resize(Grown, TChartItem{});
    FItems->Capacity = static_cast<int>(Grown);
  }
  return FItems->Slots[static_cast<size_t>(FItemCount)];
}

void TCustomZAzuva::AppendPoint(TChartItemKind Kind, double X, double Y) {
  TChartItem& It = NewSlot();
  It.Kind = Kind;
  It.Layer = FDataLayer;
  It.ClassNum = FClassDefault;
  It.Color = FDataColor;
  It.PenStyle = FPenStyle;
  It.LineWidth = FLineWidth;
  It.X = X;
  It.Y = Y;
  ++FItemCount;
  PropagateStore();
}

void TCustomZAzuva::MoveToWorld(double X, double Y) { AppendPoint(ikMoveTo, X, Y); }

void TCustomZAzuva::LineToWorld(double X, double Y) { AppendPoint(ikLineTo, X, Y); }

TChartItem TCustomZAzuva::MakeItem(TChartItemKind Kind) const {
  TChartItem It{};
  It.Kind = Kind;
  It.Layer = FDataLayer;
  It.ClassNum = FClassDefault;
  It.Color = FDataColor;
  It.FillColor = FFillColor;
  It.PenStyle = FPenStyle;
  It.LineWidth = FLineWidth;
  return It;
}

void TCustomZAzuva::AppendItem(const TChartItem& Item) {
  NewSlot() = Item;
  ++FItemCount;
  PropagateStore();
}

void TCustomZAzuva::ClearItems() {
  // The off-screen chart area shows the empty background; the screen keeps the old
  // picture until the next ShowChart or paint.
  if (CanPaint()) {
    SizeChartImage();
    RenderBackground(FChartImage.Canvas());
  }
  FItemCount = 0;
  if (FItems) FItems->Capacity = 0;
  PropagateStore();
}

void TCustomZAzuva::TakeStore(const TCustomZAzuva* From) {
  FItems = From->FItems;
  FItemCount = From->FItemCount;
}

void TCustomZAzuva::PropagateStore() {
  if (FDataOwner) {
    FDataOwner->TakeStore(this);
    for (int I = 0; I < FDataOwner->FDataUserCount; ++I)
      FDataOwner->FDataUsers[static_cast<size_t>(I)]->TakeStore(this);
  }
  for (int I = 0; I < FDataUserCount; ++I) FDataUsers[static_cast<size_t>(I)]->TakeStore(this);
}

TCustomZAzuva* TCustomZAzuva::DataUsers(int Index) const {
  if (Index < 0 || Index >= FDataUserCount) return nullptr;
  return FDataUsers[static_cast<size_t>(Index)];
}

void TCustomZAzuva::AddDataUser(TCustomZAzuva* User) {
  FDataUsers[static_cast<size_t>(FDataUserCount++)] = User;
}

void TCustomZAzuva::RemoveDataUser(TCustomZAzuva* User) {
  auto Begin = FDataUsers.begin();
  auto End = Begin + FDataUserCount;
  auto It = std::find(Begin, End, User);
  if (It == End) return;
  // The later entries move up by one.
  std::copy(It + 1, End, It);
  FDataUsers[static_cast<size_t>(--FDataUserCount)] = nullptr;
}

void TCustomZAzuva::SetUseDataOf(TCustomZAzuva* Value) {
  if (Value == this) {
    ShowInfoMessage("ZAzuva: Cannot share data with myself");
    return;
  }
  if (FDataUserCount > 0) {
    ShowInfoMessage("ZAzuva: Cannot use foreign data. Other ZAzuvas are using my own data.");
    return;
  }
  if (Value == FDataOwner) return;
  if (!Value) {
    FDataOwner->RemoveDataUser(this);
    FDataOwner = nullptr;
    DetachStore();
    RepaintRequest();
    return;
  }
  // Sharing is one level deep: a chart that uses another's store hands on its owner.
  TCustomZAzuva* Owner = Value->FDataOwner ? Value->FDataOwner : Value;
  if (Owner == this) return;
  if (Owner->FDataUserCount >= MaxDataUsers) {
    ShowInfoMessage("ZAzuva: Max. number of data shares exceeded");
    return;
  }
  if (FDataOwner) FDataOwner->RemoveDataUser(this);
  FDataOwner = Owner;
  TakeStore(Owner);
  Owner->AddDataUser(this);
  RepaintRequest();
}

void TCustomZAzuva::LeaveSharing() {
  if (FDataOwner) {
    FDataOwner->RemoveDataUser(this);
    FDataOwner = nullptr;
  }
  // Users keep the items they see, each in a store of its own.
  while (FDataUserCount > 0) {
    TCustomZAzuva* User = FDataUsers[static_cast<size_t>(FDataUserCount - 1)];
    RemoveDataUser(User);
    User->FDataOwner = nullptr;
    User->DetachStore();
  }
}

void TCustomZAzuva::DetachStore() {
  // A chart that stops sharing keeps a private copy of what it showed, so that no
  // two unlinked charts ever hold one array with different item counts.
  if (FItems) FItems = std::make_shared<TItemArray>(*FItems);
}

void TCustomZAzuva::RepaintSharing() {
  auto Repaint = [](TCustomZAzuva* C) {
    if (C->FAutoRedraw || C->ComponentState().Contains(csDesigning)) C->Paint();
  };
  if (FDataOwner) {
    Repaint(FDataOwner);
    for (int I = 0; I < FDataOwner->FDataUserCount; ++I) Repaint(FDataOwner->FDataUsers[static_cast<size_t>(I)]);
  }
  for (int I = 0; I < FDataUserCount; ++I) Repaint(FDataUsers[static_cast<size_t>(I)]);
}

} // namespace sumtrace
