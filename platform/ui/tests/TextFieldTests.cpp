#include <gtest/gtest.h>

#include <string>
#include <vector>

#include <px/dispatch/NotificationCenter.h>
#include <px/testing/TestSession.h>
#include <px/ui/TextField.h>
#include <px/ui/TextView.h>
#include <px/ui/Window.h>

using namespace px;
using namespace px::ui;

namespace {

std::vector<std::string>* gLog = nullptr;
void note(const std::string& s) {
    if (gLog) gLog->push_back(s);
}

class Delegate : public Object,
                 public TextFieldDelegate,
                 public TextFieldDelegateShouldBeginEditing,
                 public TextFieldDelegateDidBeginEditing,
                 public TextFieldDelegateShouldEndEditing,
                 public TextFieldDelegateDidEndEditing,
                 public TextFieldDelegateShouldChangeCharacters,
                 public TextFieldDelegateShouldReturn {
public:
    bool textFieldShouldBeginEditing(const TextFieldRef&) override {
        note("shouldBegin");
        return allowBegin;
    }
    void textFieldDidBeginEditing(const TextFieldRef&) override { note("didBegin"); }
    bool textFieldShouldEndEditing(const TextFieldRef&) override {
        note("shouldEnd");
        return allowEnd;
    }
    void textFieldDidEndEditing(const TextFieldRef&) override { note("didEnd"); }
    bool textFieldShouldChangeCharactersInRangeReplacementString(const TextFieldRef&, Range r,
                                                                 const String& s) override {
        note("shouldChange " + std::to_string(r.location) + "," + std::to_string(r.length) + " '" + s.utf8() + "'");
        return maxLength < 0 || long(s.length()) <= maxLength;
    }
    bool textFieldShouldReturn(const TextFieldRef&) override {
        note("shouldReturn");
        return true;
    }
    bool allowBegin = true, allowEnd = true;
    long maxLength = -1;
};

class TextFieldTest : public px::testing::SessionTest {
protected:
    void SetUp() override {
        SessionTest::SetUp();
        gLog = &log;
        win = Window::createWithFrame(Rect(0, 0, 375, 667));
        win->makeKeyAndVisible();
        field = TextField::createWithFrame(Rect(10, 10, 200, 30));
        win->addSubview(field);
        delegate = std::make_shared<Delegate>();
        field->setDelegate(delegate);
        field->observeText([this](const String& o, const String& n) {
            note("observe '" + o.utf8() + "'->'" + n.utf8() + "'" + (o.isNil() ? "(nil)" : ""));
        });
        field->addAction([](const ObjectRef&, const EventRef&) { note("editingChanged"); }, ControlEventEditingChanged);
        field->addAction([](const ObjectRef&, const EventRef&) { note("editingDidBegin"); },
                         ControlEventEditingDidBegin);
        field->addAction([](const ObjectRef&, const EventRef&) { note("editingDidEnd"); }, ControlEventEditingDidEnd);
        auto center = dispatch::NotificationCenter::defaultCenter();
        for (const char* n :
             {kTextFieldTextDidBeginEditingNotification, kTextFieldTextDidChangeNotification,
              kTextFieldTextDidEndEditingNotification, kKeyboardWillShowNotification, kKeyboardWillHideNotification}) {
            std::string name = n;
            tokens.push_back(center->addObserver(n, nullptr, nullptr, [this, name](const dispatch::Notification& x) {
                note(name.substr(2, name.size() - 2 - 12) + (x.object == field ? "(field)" : ""));
            }));
        }
    }
    void TearDown() override {
        gLog = nullptr;
        SessionTest::TearDown();
    }
    std::vector<std::string> log;
    WindowRef win;
    TextFieldRef field;
    std::shared_ptr<Delegate> delegate;
    std::vector<ObjectRef> tokens;
};

}  // namespace

TEST_F(TextFieldTest, SettingTextOnlyNotifiesObserversAndKeepsNil) {
    EXPECT_TRUE(field->text().isNil());
    field->setText("abc");
    field->setText(String());
    EXPECT_TRUE(field->text().isNil());
    EXPECT_EQ(log, (std::vector<std::string>{"observe ''->'abc'(nil)", "observe 'abc'->''"}));
}

TEST_F(TextFieldTest, BeginTypeAndEndInTheFixedOrder) {
    ASSERT_TRUE(field->becomeFirstResponder());
    EXPECT_EQ(log, (std::vector<std::string>{"shouldBegin", "didBegin", "editingDidBegin",
                                             "TextFieldTextDidBeginEditing(field)", "KeyboardWillShow"}));
    EXPECT_TRUE(Keyboard::isVisible());
    EXPECT_EQ(Keyboard::frame(), Rect(0, 667 - 216, 375, 216));
    log.clear();
    field->keyboardInsertText("1");
    field->insertText("2");
    EXPECT_EQ(log, (std::vector<std::string>{"shouldChange 0,0 '1'", "observe ''->'1'(nil)", "editingChanged",
                                             "TextFieldTextDidChange(field)", "observe '1'->'12'", "editingChanged",
                                             "TextFieldTextDidChange(field)"}));
    log.clear();
    field->keyboardDeleteBackward();
    field->deleteBackward();
    EXPECT_EQ(log, (std::vector<std::string>{"shouldChange 1,1 ''", "observe '12'->'1'", "editingChanged",
                                             "TextFieldTextDidChange(field)", "observe '1'->''", "editingChanged",
                                             "TextFieldTextDidChange(field)"}));
    log.clear();
    field->keyboardDeleteBackward();  // empty: asked with (0, 0), nothing changes
    EXPECT_EQ(log, (std::vector<std::string>{"shouldChange 0,0 ''"}));
    log.clear();
    ASSERT_TRUE(field->resignFirstResponder());
    EXPECT_EQ(log, (std::vector<std::string>{"shouldEnd", "didEnd", "editingDidEnd",
                                             "TextFieldTextDidEndEditing(field)", "KeyboardWillHide"}));
    EXPECT_FALSE(Keyboard::isVisible());
}

TEST_F(TextFieldTest, DelegateRefusalsAndUtf16Ranges) {
    delegate->allowBegin = false;
    EXPECT_FALSE(field->becomeFirstResponder());
    EXPECT_FALSE(field->isFirstResponder());
    delegate->allowBegin = true;
    ASSERT_TRUE(field->becomeFirstResponder());
    field->insertText("a\U0001F600b");  // a, a surrogate pair, b
    EXPECT_EQ(field->selectedRange(), Range(4, 0));
    field->setSelectedRange(Range(3, 0));
    log.clear();
    field->keyboardDeleteBackward();  // removes the whole pair
    EXPECT_EQ(log.front(), "shouldChange 1,2 ''");
    EXPECT_EQ(field->text(), "ab");
    delegate->maxLength = 1;
    field->keyboardInsertText("xy");
    EXPECT_EQ(field->text(), "ab");
    delegate->allowEnd = false;
    EXPECT_FALSE(field->resignFirstResponder());
    EXPECT_TRUE(field->isFirstResponder());
    // A disabled field cannot begin editing.
    auto other = TextField::createWithFrame(Rect(0, 100, 100, 30));
    other->setEnabled(false);
    win->addSubview(other);
    EXPECT_FALSE(other->becomeFirstResponder());
}

TEST_F(TextFieldTest, MovingTheFocusKeepsTheKeyboardUp) {
    auto second = TextField::createWithFrame(Rect(10, 60, 200, 30));
    auto bar = View::createWithFrame(Rect(0, 0, 375, 44));
    second->setInputAccessoryView(bar);
    win->addSubview(second);
    ASSERT_TRUE(field->becomeFirstResponder());
    log.clear();
    ASSERT_TRUE(second->becomeFirstResponder());
    EXPECT_EQ(log,
              (std::vector<std::string>{"shouldEnd", "didEnd", "editingDidEnd", "TextFieldTextDidEndEditing(field)",
                                        "TextFieldTextDidBeginEditing", "KeyboardWillShow"}));
    EXPECT_EQ(Keyboard::frame().size.height, 216 + 44);
    // A tap on the first field moves the focus back.
    win->tapAt(Point(20, 20));
    EXPECT_TRUE(field->isFirstResponder());
}

TEST_F(TextFieldTest, PositionsReturnClearAndEditMenu) {
    field->setText("hello");
    ASSERT_TRUE(field->becomeFirstResponder());
    auto begin = field->beginningOfDocument();
    auto p = field->positionFromPositionOffset(begin, 2);
    ASSERT_NE(p, nullptr);
    EXPECT_EQ(field->positionFromPositionOffset(begin, 6), nullptr);
    EXPECT_EQ(field->offsetFromPositionToPosition(p, field->endOfDocument()), 3);
    field->setSelectedTextRange(field->textRangeFromPositionToPosition(p, field->endOfDocument()));
    EXPECT_EQ(field->selectedRange(), Range(2, 3));
    EXPECT_EQ(field->textInRange(field->selectedTextRange()), "llo");
    // Through the protocol, as an input view's keys reach the input.
    TextInput* input = dynamic_cast<TextInput*>(field.get());
    ASSERT_NE(input, nullptr);
    auto caret = input->selectedTextRange()->start();
    auto left = input->positionFromPositionInDirectionOffset(caret, TextLayoutDirection::Left, 1);
    EXPECT_EQ(input->offsetFromPositionToPosition(left, caret), 1);
    EXPECT_EQ(input->textInRange(input->textRangeFromPositionToPosition(left, caret)), "e");
    EXPECT_EQ(field->showEditMenu(), (std::vector<String>{"cut:", "copy:", "paste:"}));
    field->setSecureTextEntry(true);
    EXPECT_EQ(field->showEditMenu(), (std::vector<String>{"paste:"}));
    EXPECT_EQ(field->description().containsString("hello"), false);

    field->setClearButtonMode(TextFieldViewMode::WhileEditing);
    EXPECT_TRUE(field->isClearButtonVisible());
    log.clear();
    field->tapClearButton();
    EXPECT_EQ(field->text(), "");
    EXPECT_EQ(log,
              (std::vector<std::string>{"observe 'hello'->''", "editingChanged", "TextFieldTextDidChange(field)"}));
    // Return resigns only a field with an end-on-exit action.
    log.clear();
    field->keyboardReturn();
    EXPECT_TRUE(field->isFirstResponder());
    field->addAction([](const ObjectRef&, const EventRef&) { note("exit"); }, ControlEventEditingDidEndOnExit);
    field->keyboardReturn();
    EXPECT_FALSE(field->isFirstResponder());
    EXPECT_EQ(log[0], "shouldReturn");
    EXPECT_EQ(log[2], "exit");
}

namespace {
class ViewDelegate : public Object,
                     public TextViewDelegate,
                     public TextViewDelegateShouldChangeText,
                     public TextViewDelegateDidChange {
public:
    bool textViewShouldChangeTextInRangeReplacementText(const TextViewRef&, Range r, const String& s) override {
        note("shouldChange " + std::to_string(r.location) + " '" + s.utf8() + "'");
        return s != "\n";
    }
    void textViewDidChange(const TextViewRef&) override { note("didChange"); }
};
}  // namespace

TEST_F(TextFieldTest, TextViewOrdersAndNeverNil) {
    auto tv = TextView::createWithFrame(Rect(0, 100, 200, 100));
    win->addSubview(tv);
    auto d = std::make_shared<ViewDelegate>();
    tv->setDelegate(d);
    tv->observeText([](const String& o, const String& n) { note("observe '" + o.utf8() + "'->'" + n.utf8() + "'"); });
    EXPECT_EQ(tv->text(), "");
    tv->setText(String());
    EXPECT_FALSE(tv->text().isNil());
    ASSERT_TRUE(tv->becomeFirstResponder());
    EXPECT_FALSE(field->isFirstResponder());
    log.clear();
    tv->insertText("a");
    tv->keyboardInsertText("b");
    tv->keyboardReturn();  // refused by the delegate
    EXPECT_EQ(tv->text(), "ab");
    EXPECT_EQ(log, (std::vector<std::string>{"observe ''->'a'", "didChange", "shouldChange 1 'b'", "observe 'a'->'ab'",
                                             "didChange", "shouldChange 2 '\n'"}));
}
