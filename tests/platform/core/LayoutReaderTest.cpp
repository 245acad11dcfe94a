/*
 * Tests ReadLayout, which parses a text of nested object blocks into an existing root component.
 * It creates children by class name, sets values of every kind, binds handlers by name, resolves
 * component references after the whole text is read, and calls Loaded in creation order. Errors
 * are reported as "file(line): message". GoodLayout feeds the first four tests, and the
 * parameterised suite supplies one faulty layout per case.
 */
#include <gtest/gtest.h>

#include "TestComponents.h"

namespace sumtrace::test {
namespace {

// The Caption joins quoted pieces, a doubled quote and character codes across two lines with '+'.
// The dotted names set properties of sub-objects. Buddy names a component declared later, and
// Inner's colour is written in hex with '$'.
const char* GoodLayout = R"(object Form1: TTestForm
  object First: TWidget
    Caption = 'It''s ' + #65#66 +
      'C'
    Count = -3
    Active = True
    Shape = shSquare
    Styles = [fsBold, fsItalic]
    Color = clBtnFace
    Ratio = -0.2
    Settings.RangeLow = 5
    Settings.Font.Name = 'Arial'
    Buddy = Second
    OnClick = ButtonClick
    OnCount = CountChanged
    Lines.Strings = (
      'one'
      'two')
    object Inner: TWidget
      Color = $00FF00
    end
  end
  object Second: TWidget
  end
end
)";

TEST(LayoutReader, ReadsNestedObjectsAndEveryValueKind) {
  TTestForm Form(nullptr);
  ReadLayout(GoodLayout, &Form, "good.layout");
  // The root is not counted among its own components, and its name, "Form1", comes from the
  // layout.
  ASSERT_EQ(Form.ComponentCount(), 3);
  EXPECT_EQ(Form.Name(), "Form1");
  auto* First = dynamic_cast<TWidget*>(Form.FindComponent("First"));
  auto* Inner = dynamic_cast<TWidget*>(Form.FindComponent("Inner"));
  auto* Second = dynamic_cast<TWidget*>(Form.FindComponent("Second"));
  ASSERT_TRUE(First && Inner && Second);
  // Nested objects are owned by the root and have the enclosing object as parent.
  EXPECT_EQ(Inner->Owner(), &Form);
  EXPECT_EQ(Inner->ParentComponent, First);
  EXPECT_EQ(First->ParentComponent, &Form);

  EXPECT_EQ(First->Caption(), "It's ABC");
  EXPECT_EQ(First->Count(), -3);
  EXPECT_TRUE(First->Active());
  EXPECT_EQ(First->Shape(), shSquare);
  EXPECT_EQ(First->Styles(), (TFontStyles{fsBold, fsItalic}));
  EXPECT_EQ(First->Color(), clBtnFace);
  EXPECT_DOUBLE_EQ(First->Ratio(), -0.2);
  EXPECT_DOUBLE_EQ(First->Settings()->RangeLow(), 5);
  EXPECT_EQ(First->Settings()->Font()->Name(), "Arial");
  EXPECT_EQ(First->Buddy(), Second);  // a forward reference, resolved at the end
  ASSERT_EQ(First->Lines()->Count(), 2);
  EXPECT_EQ(First->Lines()->Strings(1), "two");
  EXPECT_EQ(Inner->Color(), 0x00FF00u);
}

// Properties a block leaves out keep the values the constructor gave: Count 7, Shape shCircle and
// an empty OnClick.
TEST(LayoutReader, LeftOutPropertiesKeepTheirCreationValues) {
  TTestForm Form(nullptr);
  ReadLayout(GoodLayout, &Form, "good.layout");
  auto* Second = dynamic_cast<TWidget*>(Form.FindComponent("Second"));
  EXPECT_EQ(Second->Count(), 7);
  EXPECT_EQ(Second->Shape(), shCircle);
  EXPECT_FALSE(Second->OnClick);
}

TEST(LayoutReader, BindsHandlersByName) {
  TTestForm Form(nullptr);
  ReadLayout(GoodLayout, &Form, "good.layout");
  auto* First = dynamic_cast<TWidget*>(Form.FindComponent("First"));
  First->OnClick(First);
  ASSERT_EQ(Form.Clicks.size(), 1u);
  EXPECT_EQ(Form.Clicks[0], First);
  int Value = 0;
  First->OnCount(First, Value);  // a handler with a by-reference argument
  // CountChanged on the form writes 42 through the reference.
  EXPECT_EQ(Value, 42);
}

// Loaded runs after the whole text is read: for the root first, then for each child in the order
// it was created. Inner saw csLoading while its properties were being set, and every flag is
// cleared afterwards.
TEST(LayoutReader, CallsLoadedAfterReadingInCreationOrder) {
  TTestForm Form(nullptr);
  ReadLayout(GoodLayout, &Form, "good.layout");
  EXPECT_EQ(Form.LoadLog, (std::vector<std::string>{"Form1", "First", "Inner", "Second"}));
  auto* Inner = dynamic_cast<TWidget*>(Form.FindComponent("Inner"));
  EXPECT_TRUE(Inner->WasLoadingDuringRead);
  EXPECT_FALSE(Inner->ComponentState().Contains(csLoading));
  EXPECT_FALSE(Form.ComponentState().Contains(csLoading));
}

// Each case holds a name for the test id, a faulty layout and the exact message expected.
struct BadLayoutCase {
  const char* Name;
  const char* Text;
  const char* Message;
};

class LayoutReaderErrors : public testing::TestWithParam<BadLayoutCase> {};

// A missing exception reaches FAIL. An exception of any type other than ELayoutError escapes the
// catch and also fails the test.
TEST_P(LayoutReaderErrors, NameTheLayoutTheLineAndTheProblem) {
  TTestForm Form(nullptr);
  try {
    ReadLayout(GetParam().Text, &Form, "bad.layout");
    FAIL() << "no error raised";
  } catch (const ELayoutError& E) {
    EXPECT_EQ(E.Message(), GetParam().Message);
  }
}

// Each error names the line where the fault is found: the opening line for an unknown class, the
// line after the last one for an unclosed object, and the second block for a duplicate name. The
// final lambda turns each case's Name into its test name.
INSTANTIATE_TEST_SUITE_P(
    BadInput, LayoutReaderErrors,
    testing::Values(
        BadLayoutCase{"UnknownClass", "object F: TTestForm\n  object X: TNoSuchThing\n  end\nend\n",
                      "bad.layout(2): class TNoSuchThing not found"},
        BadLayoutCase{"UnknownProperty", "object F: TTestForm\n  object X: TWidget\n    Colour = clRed\n  end\nend\n",
                      "bad.layout(3): property Colour does not exist in TWidget"},
        BadLayoutCase{"TextForInteger", "object F: TTestForm\n  object X: TWidget\n    Count = 'many'\n  end\nend\n",
                      "bad.layout(3): invalid value for property Count: an integer expected but text found"},
        BadLayoutCase{"UnknownEnumValue", "object F: TTestForm\n  object X: TWidget\n    Shape = shBlob\n  end\nend\n",
                      "bad.layout(3): invalid value for property Shape: 'shBlob' is not one of its values"},
        BadLayoutCase{"UnknownHandler", "object F: TTestForm\n  object X: TWidget\n    OnClick = NoSuchHandler\n  end\nend\n",
                      "bad.layout(3): handler NoSuchHandler for OnClick not found in TTestForm"},
        BadLayoutCase{"HandlerOfWrongType", "object F: TTestForm\n  object X: TWidget\n    OnClick = CountChanged\n  end\nend\n",
                      "bad.layout(3): handler CountChanged does not fit event OnClick"},
        BadLayoutCase{"UnterminatedObject", "object F: TTestForm\n  object X: TWidget\n    Count = 1\n",
                      "bad.layout(4): 'end' expected: object X is not closed"},
        BadLayoutCase{"UnterminatedText", "object F: TTestForm\n  object X: TWidget\n    Caption = 'abc\n  end\nend\n",
                      "bad.layout(3): unterminated text"},
        BadLayoutCase{"MissingComponentReference", "object F: TTestForm\n  object X: TWidget\n    Buddy = Nobody\n  end\nend\n",
                      "bad.layout(3): component Nobody for Buddy not found"},
        BadLayoutCase{"DuplicateName", "object F: TTestForm\n  object X: TWidget\n  end\n  object X: TWidget\n  end\nend\n",
                      "bad.layout(4): A component named X already exists"},
        BadLayoutCase{"WrongRootClass", "object F: TWidget\nend\n",
                      "bad.layout(1): the layout describes a TWidget, not a TTestForm"}),
    [](const testing::TestParamInfo<BadLayoutCase>& Info) { return std::string(Info.param.Name); });

} // namespace
} // namespace sumtrace::test
