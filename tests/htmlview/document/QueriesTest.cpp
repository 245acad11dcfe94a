// The document's queries: links and hover, objects, character positions, words,
// anchors; and the hooks for pictures, controls and animation.

#include <gtest/gtest.h>

#include "platform/gfx/Bitmap.h"
#include "tests/htmlview/support/HtmlDocBuilder.h"

namespace sumtrace {
namespace {

using test::LayOut;
using test::THtmlDocBuilder;

// Walks from the document's first top-level item, taken as a block, into that block's cell and
// returns its Index-th item as a section; with the default 0 this is the first run of body text.
TSection* FirstSection(TSectionList& Doc, size_t Index = 0) {
  return dynamic_cast<TSection*>(dynamic_cast<TBlock*>(Doc.Items()[0].get())->MyCell.Items()[Index].get());
}

// "go here" is one link in two pieces (plain and bold), then plain text.
class LinkDoc : public ::testing::Test {
protected:
  // The hover colour is set to red so that a hovered piece can be told apart from the plain link
  // colour checked later. The text is "Text go here after": "Text " covers characters 0-4, the
  // linked "go " 5-7, the bold "here" 8-11 and " after" 12-17. At width 400 it stays on one line.
  void SetUp() override {
    TStyleDefaults D = test::TestStyleDefaults();
    D.DefOverLinkColor = clRed;
    THtmlDocBuilder B(Doc, D);
    B.Body();
    B.Text("Text ");
    B.StartLink("page.htm", "tip");
    B.Text("go ");
    B.Inline("b");
    B.Text("here");
    B.EndInline();
    B.EndLink();
    B.Text(" after");
    B.Finish();
    LayOut(Doc, 400);
    S = FirstSection(Doc);
  }
  // The document point over character I of the section.
  TPoint At(int I) {
    int X = 0, Y = 0;
    EXPECT_TRUE(S->CursorToXY(&Canvas, S->StartCurs + I, X, Y));
    return {X + 1, Y + 3};
  }
  TSectionList Doc;
  TSection* S = nullptr;
  TCanvas Canvas;
};

TEST_F(LinkDoc, LinkQueryFindsTheLinkAndItsTitle) {
  TLinkHit Hit;
  const TPoint P = At(6);
  // Character 6 is the "o" of "go", inside the link, so both the URL and the title flags come
  // back.
  EXPECT_EQ(Doc.GetURL(&Canvas, P.X, P.Y, Hit), guUrl | guTitle);
  ASSERT_TRUE(Hit.UrlTarget);
  EXPECT_EQ(Hit.UrlTarget->Url, "page.htm");
  EXPECT_EQ(Hit.Title, "tip");
  TLinkHit None;
  // Character 1 is the "e" of "Text", before the link, so no flags are set and no target is filled
  // in.
  const TPoint Q = At(1);
  EXPECT_EQ(Doc.GetURL(&Canvas, Q.X, Q.Y, None), 0);
  EXPECT_FALSE(None.UrlTarget);
  // The one link is held as two font runs, the plain "go " and the bold "here".
  EXPECT_EQ(Doc.LinkList().size(), 2u);
}

TEST_F(LinkDoc, HoverRecoloursAllPiecesOfTheLinkTogether) {
  Doc.LinksActive = true;
  TLinkHit Hit;
  // Character 5 is the "g" that opens the link's first piece. Entering the link marks every run of
  // that link as hovered.
  const TPoint P = At(5);
  Doc.GetURL(&Canvas, P.X, P.Y, Hit);
  EXPECT_TRUE(Doc.HoverChanged());
  for (TFontObj* R : Doc.LinkList()) {
    EXPECT_TRUE(R->Hover());
    EXPECT_EQ(R->Font()->Font.Color(), clRed);
  }
  // Moving to the other piece of the same link changes nothing.
  TLinkHit Hit2;
  // Character 9 lies in the bold piece. It belongs to the link already hovered, so the hover state
  // does not change.
  const TPoint Q = At(9);
  Doc.GetURL(&Canvas, Q.X, Q.Y, Hit2);
  EXPECT_FALSE(Doc.HoverChanged());
  // Leaving the link returns both pieces to the link colour.
  TLinkHit Hit3;
  const TPoint Off = At(1);
  Doc.GetURL(&Canvas, Off.X, Off.Y, Hit3);
  EXPECT_TRUE(Doc.HoverChanged());
  // Blue is the ordinary link colour from the test style defaults, restored on every piece once
  // the pointer leaves.
  for (TFontObj* R : Doc.LinkList()) EXPECT_EQ(R->Font()->Font.Color(), clBlue);
  // Without link hover nothing is recoloured.
  Doc.LinksActive = false;
  Doc.GetURL(&Canvas, P.X, P.Y, Hit);
  EXPECT_FALSE(Doc.LinkList()[0]->Hover());
}

TEST_F(LinkDoc, VisitedLinksTakeTheVisitedColour) {
  // The predicate decides per link target. Both pieces share the target "page.htm", so both take
  // the visited colour.
  Doc.MarkVisited([](const TUrlTarget& U) { return U.Url == "page.htm"; });
  for (TFontObj* R : Doc.LinkList()) EXPECT_EQ(R->Font()->Font.Color(), clPurple);
  // Run 1 is the bold "here". The visited colour replaces only the colour and keeps the run's
  // style.
  EXPECT_TRUE(Doc.LinkList()[1]->Font()->Font.Style().Contains(fsBold));
}

TEST_F(LinkDoc, CharacterPositionsWordsAndSelection) {
  bool InText = false;
  // Character 12 is the space before "after". FindCursor maps the point back to the same position
  // and reports that the point lies over text.
  const TPoint P = At(12);
  EXPECT_EQ(Doc.FindCursor(&Canvas, P.X, P.Y, InText), S->StartCurs + 12);
  EXPECT_TRUE(InText);
  // At x = 390 the point is right of the line's end. It yields the position after the last of the
  // 18 characters, and InText is false.
  EXPECT_EQ(Doc.FindCursor(&Canvas, 390, P.Y, InText), S->StartCurs + static_cast<int>(S->Text().size()));
  EXPECT_FALSE(InText);
  // A point far below all content finds no position and gives -1.
  EXPECT_EQ(Doc.FindCursor(&Canvas, 5, 2000, InText), -1);
  EXPECT_EQ(Doc.PosToY(S->StartCurs + 3), S->Lines()[0].Y);
  int Start = 0, End = 0;
  std::string Word;
  // Character 14 is the "f" of "after". The word found there spans the 5 characters 13-17.
  const TPoint W = At(14);
  ASSERT_TRUE(Doc.GetWordAtCursor(&Canvas, W.X, W.Y, Start, End, Word));
  EXPECT_EQ(Word, "after");
  EXPECT_EQ(End - Start, 5);
  // The range 5 to 12 covers characters 5-11, that is "go " and "here", so the selection ends at
  // position 12.
  Doc.SetSelection(S->StartCurs + 5, S->StartCurs + 12);
  EXPECT_EQ(Doc.SelectedText(), "go here");
  char Ch = 0;
  TInlineObject* Obj = nullptr;
  // Position 8 is the first character of the bold piece.
  ASSERT_TRUE(Doc.GetChAtPos(S->StartCurs + 8, Ch, Obj));
  EXPECT_EQ(Ch, 'h');
}

// A picture of a fixed size that records where it was drawn and steps frames.
class TFakePicture : public THtImage {
public:
  // Frames are numbered from 1 to Frames.
  TFakePicture(int W, int H, int Frames) : FW(W), FH(H), FFrames(Frames) {}
  int Width() const override { return FW; }
  int Height() const override { return FH; }
  void Draw(TCanvas* Canvas, const TRect& Dest) override {
    Drawn = Dest;
    Canvas->Brush()->SetStyle(bsSolid);
    Canvas->Brush()->SetColor(clGreen);
    Canvas->FillRect(Dest);
  }
  int FrameCount() const override { return FFrames; }
  int CurrentFrame() const override { return Frame; }
  void SetCurrentFrame(int F) override { Frame = F; }
  // A step is refused until time T reaches Next. Each step schedules the next one 100 later and
  // reports the whole picture as changed.
  bool AdvanceTo(uint64_t T, TRect& Changed) override {
    if (T < Next) return false;
    Next = T + 100;
    // The frame cycles through 1..FFrames. With 3 frames it goes 1→2, 2→3, 3→1.
    Frame = Frame % FFrames + 1;
    Changed = Rect(0, 0, FW, FH);
    return true;
  }
  void Restart() override { Frame = 1, Next = 0; }
  TRect Drawn;
  int Frame = 1;
  uint64_t Next = 0;

private:
  int FW, FH, FFrames;
};

class TFakeSource : public THtImageProvider {
public:
  // Each request is recorded in call order. "missing.gif" gets an empty result; "anim.gif" gets
  // the 3-frame picture and every other name the 30x20 still.
  THtImageResult GetImage(const std::string& Src, bool) override {
    Requests.push_back(Src);
    if (Src == "missing.gif") return {};
    return {Src == "anim.gif" ? Anim : Still, false};
  }
  std::shared_ptr<TFakePicture> Still = std::make_shared<TFakePicture>(30, 20, 1);
  std::shared_ptr<TFakePicture> Anim = std::make_shared<TFakePicture>(16, 16, 3);
  std::vector<std::string> Requests;
};

TEST(HtmlObjects, PicturesComeFromTheImageSourceAndAnimate) {
  TSectionList Doc;
  TFakeSource Source;
  Doc.ImageProvider = &Source;
  std::vector<TRect> Invalid;
  Doc.OnInvalidate = [&](const TRect& R) { Invalid.push_back(R); };
  THtmlDocBuilder B(Doc);
  B.Body();
  TImageAttrs A;
  A.Src = "still.png";
  A.Alt = "a still";
  TImageObj* Still = B.Img(A);
  A.Src = "anim.gif";
  A.Alt.clear();
  TImageObj* Anim = B.Img(A);
  A.Src = "missing.gif";
  TImageObj* Missing = B.Img(A);
  B.Finish();
  TBitmap Bmp(200, 60);
  int SW = 0;
  Doc.DoLogic(Bmp.Canvas(), 0, 200, 60, SW);
  // The pictures are requested during layout, one per image and in document order.
  EXPECT_EQ(Source.Requests, (std::vector<std::string>{"still.png", "anim.gif", "missing.gif"}));
  EXPECT_EQ(Still->ObjWidth, 30);
  EXPECT_EQ(Still->ObjHeight, 20);
  EXPECT_EQ(Missing->ObjWidth, 26);   // the error picture's box without ALT text
  EXPECT_EQ(Missing->ObjHeight, 24);
  Doc.Draw(Bmp.Canvas(), Rect(0, 0, 200, 60), 6000, 0, 0);
  EXPECT_EQ(Source.Still->Drawn, Bounds(Still->DrawX, Still->DrawY, 30, 20));
  EXPECT_EQ(Bmp.Canvas()->Pixels(Still->DrawX + 3, Still->DrawY + 3), clGreen);
  // The object query and the image's title.
  TFloatingObj* Obj = nullptr;
  int IX = 0, IY = 0;
  // The inner coordinates are relative to the object's top-left corner, so an offset of (4, 5)
  // comes back as 4 and 5.
  ASSERT_TRUE(Doc.PtInObject(Still->DrawX + 4, Still->DrawY + 5, Obj, IX, IY));
  EXPECT_EQ(Obj, Still);
  EXPECT_EQ(IX, 4);
  EXPECT_EQ(IY, 5);
  TLinkHit Hit;
  // The image has no link, so only the title flag is set, and its text comes from ALT.
  EXPECT_EQ(Doc.GetURL(Bmp.Canvas(), Still->DrawX + 4, Still->DrawY + 5, Hit), guTitle);
  EXPECT_EQ(Hit.Title, "a still");
  EXPECT_EQ(Doc.ActiveImage(), Still);
  // Animation: advancing in time steps the frame and asks for a repaint of its box.
  EXPECT_TRUE(Doc.HasAnimations());
  // Next starts at 0. Time 0 steps to frame 2 and sets Next to 100, time 50 is too early, and time
  // 100 steps to frame 3. Each of the 2 steps invalidates the animated picture's box, moved to
  // where it was drawn.
  EXPECT_TRUE(Doc.AdvanceAnimations(0));
  EXPECT_FALSE(Doc.AdvanceAnimations(50));
  EXPECT_TRUE(Doc.AdvanceAnimations(100));
  EXPECT_EQ(Source.Anim->Frame, 3);
  ASSERT_EQ(Invalid.size(), 2u);
  EXPECT_EQ(Invalid[0], Bounds(Anim->DrawX, Anim->DrawY, 16, 16));
}

TEST(HtmlObjects, HoverImagesShowTheirFrames) {
  TSectionList Doc;
  TFakeSource Source;
  Doc.ImageProvider = &Source;
  THtmlDocBuilder B(Doc);
  B.Body();
  TImageAttrs A;
  A.Src = "anim.gif";
  A.Active = true;
  TImageObj* Img = B.Img(A);
  B.Finish();
  TCanvas Canvas;
  LayOut(Doc, 200);
  // An active (hover) image is not counted as an animation even though its picture has 3 frames.
  EXPECT_FALSE(Doc.HasAnimations());
  TLinkHit Hit;
  // Hover shows frame 2 and a pressed button shows frame 3. Cancelling the active image returns it
  // to frame 1.
  Doc.GetURL(&Canvas, Img->DrawX + 1, Img->DrawY + 1, Hit);
  EXPECT_TRUE(Doc.HoverChanged());
  EXPECT_EQ(Source.Anim->Frame, 2);
  Doc.SetButtonDown(true);
  EXPECT_EQ(Source.Anim->Frame, 3);
  Doc.SetButtonDown(false);
  EXPECT_TRUE(Doc.CancelActives());
  EXPECT_EQ(Source.Anim->Frame, 1);
}

class TFakeHost : public TControlHost {
public:
  // Records every placement and hiding request so the test can check which control went where.
  void PlaceControl(TFormControlObj& C, int X, int Y) override { Placed.push_back({&C, X, Y}); }
  void HideControl(TFormControlObj& C) override { Hidden.push_back(&C); }
  struct TPlace {
    TFormControlObj* C;
    int X, Y;
  };
  std::vector<TPlace> Placed;
  std::vector<TFormControlObj*> Hidden;
};

TEST(HtmlObjects, FormControlsArePlacedThroughTheHost) {
  TSectionList Doc;
  TFakeHost Host;
  Doc.ControlHost = &Host;
  THtmlDocBuilder B(Doc);
  B.Body();
  B.Text("Name: ");
  auto* Edit = static_cast<TFormControlObj*>(
      B.Section()->AddObject(std::make_unique<TEditFormControlObj>(80, 22), 6));
  B.Finish();
  TBitmap Bmp(300, 100);
  int SW = 0;
  Doc.DoLogic(Bmp.Canvas(), 0, 300, 100, SW);
  EXPECT_EQ(Doc.FormControlList().size(), 1u);
  EXPECT_GT(Edit->DrawX, 10);
  Doc.SetYOffset(3);
  Doc.Draw(Bmp.Canvas(), Rect(0, 0, 300, 100), 6000, 0, 0);
  ASSERT_EQ(Host.Placed.size(), 1u);
  EXPECT_EQ(Host.Placed[0].X, Edit->DrawX);
  // The host receives window coordinates: the document position minus the vertical offset of 3.
  EXPECT_EQ(Host.Placed[0].Y, Edit->DrawY - 3);
  // Scrolled out of view: hidden.
  Doc.SetYOffset(500);
  Doc.Draw(Bmp.Canvas(), Rect(0, 0, 300, 100), 6000, 0, 0);
  EXPECT_EQ(Host.Hidden, std::vector<TFormControlObj*>{Edit});
}

TEST(HtmlDocument, AnchorsIdsAndThePositionList) {
  TSectionList Doc;
  THtmlDocBuilder B(Doc);
  B.Body();
  for (int I = 0; I < 5; ++I) {
    B.OpenBlock("p");
    // The anchor goes into the fourth paragraph, whose index in the body's cell is 3.
    if (I == 3) B.Section()->AddAnchor("Third");
    B.Text("paragraph " + std::to_string(I));
    B.CloseBlock();
  }
  TBlock* Last = B.OpenBlock("div");
  Doc.AddID("END", Last);
  B.Text("end");
  B.Finish();
  LayOut(Doc, 300);
  // IDs are looked up without regard to case: "Third" is found as "third", and "END" later as
  // "End".
  TIDObject* Third = Doc.FindID("third");
  ASSERT_NE(Third, nullptr);
  auto* P3 = dynamic_cast<TBlock*>(dynamic_cast<TBlock*>(Doc.Items()[0].get())->MyCell.Items()[3].get());
  EXPECT_EQ(Third->YPosition(), P3->ContentTop);
  EXPECT_EQ(Doc.FindID("End")->YPosition(), Last->YDraw);
  EXPECT_EQ(Doc.FindID("nothing"), nullptr);
  // Body, five paragraphs with their sections, the div with its section.
  EXPECT_EQ(Doc.PositionList().size(), 1u + 5 * 2 + 2);
  for (size_t I = 1; I < Doc.PositionList().size(); ++I)
    EXPECT_GE(Doc.PositionList()[I]->YDraw, Doc.PositionList()[I - 1]->YDraw);
}

TEST(HtmlDocument, ClearEmptiesEverything) {
  TSectionList Doc;
  THtmlDocBuilder B(Doc);
  B.Body();
  B.StartLink("x");
  B.Text("link");
  B.EndLink();
  B.Finish();
  LayOut(Doc, 300);
  Doc.SetSelection(0, 2);
  Doc.Clear();
  EXPECT_TRUE(Doc.Items().empty());
  EXPECT_TRUE(Doc.LinkList().empty());
  EXPECT_FALSE(Doc.HasSelection());
  // After Clear a new layout has nothing to place and returns a height of 0.
  EXPECT_EQ(LayOut(Doc, 300), 0);
  EXPECT_EQ(Doc.LayoutDump(), "Document h=0\n");
}

} // namespace
} // namespace sumtrace

namespace sumtrace {
namespace {

TEST(HtmlObjects, ImageMapsGiveTheLinkOfTheAreaUnderThePoint) {
  TMapItem Map("nav");
  Map.AddArea("rect", "0,0,10,10", "a.htm", "", false);
  Map.AddArea("circle", "30,5,5", "b.htm", "main", false);
  Map.AddArea("poly", "0,20, 20,20, 10,39", "c.htm", "", false);
  // A no-link area covering the whole map. A point that lies only in this area gets no URL.
  Map.AddArea("rect", "0,0,100,100", "", "", true);
  struct {
    int X, Y;
    const char* Url;
  } const Cases[] = {{5, 5, "a.htm"}, {30, 8, "b.htm"}, {10, 25, "c.htm"}, {2, 37, nullptr}, {60, 60, nullptr}};
  for (const auto& C : Cases) {
    TUrlTarget U;
    EXPECT_EQ(Map.GetURL(C.X, C.Y, U), C.Url != nullptr) << C.X << "," << C.Y;
    if (C.Url) {
      EXPECT_EQ(U.Url, C.Url);
    }
  }
  TSectionList Doc;
  test::THtmlDocBuilder B(Doc);
  Doc.AddMap(std::make_unique<TMapItem>(Map));
  B.Body();
  TImageAttrs A;
  A.Width = 40;
  A.Height = 40;
  // "NAV" finds the map named "nav", so map names are matched without regard to case.
  A.UseMap = "NAV";
  TImageObj* Img = B.Img(A);
  B.Finish();
  test::LayOut(Doc, 200);
  TLinkHit Hit;
  TCanvas Canvas;
  // The offset (30, 5) hits the circle area, whose target is "main".
  EXPECT_EQ(Doc.GetURL(&Canvas, Img->DrawX + 30, Img->DrawY + 5, Hit) & guUrl, guUrl);
  ASSERT_TRUE(Hit.UrlTarget);
  EXPECT_EQ(Hit.UrlTarget->Target, "main");
}

} // namespace
} // namespace sumtrace
