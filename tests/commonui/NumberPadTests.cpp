#include <gtest/gtest.h>
#include <px/ui/TextField.h>
#include <px/ui/TextView.h>
#include <px/ui/Window.h>

#include <px/testing/UiDriver.h>

#include "CommonUITestSupport.h"
#include "commonui/UI/Views/SafeKeyboard/QXWalletSecurityKeyboardConfig.h"
#include "commonui/UI/Views/SafeKeyboard/QXWalletSecurityKeyboardNumberPad.h"

using namespace qxw;
using namespace px::ui;

namespace {

// A field delegate that may refuse changes and records what it was asked.
class FieldDelegate : public px::Object, public TextFieldDelegate, public TextFieldDelegateShouldChangeCharacters {
public:
    static std::shared_ptr<FieldDelegate> create() { return std::shared_ptr<FieldDelegate>(new FieldDelegate()); }
    bool textFieldShouldChangeCharactersInRangeReplacementString(const TextFieldRef&, px::Range range,
                                                                 const px::String& s) override {
        asked.push_back({range, s});
        return allow;
    }
    bool allow = true;
    std::vector<std::pair<px::Range, px::String>> asked;
};

class XDelegate : public px::Object,
                  public QXWalletSafeNumberPadDelegate,
                  public QXWalletSafeNumberPadDelegate_numberPadFunctionButtonActionTextInput {
public:
    static std::shared_ptr<XDelegate> create() { return std::shared_ptr<XDelegate>(new XDelegate()); }
    void numberPadFunctionButtonActionTextInput(const std::shared_ptr<QXWalletSecurityKeyboardNumberPad>&,
                                                const ButtonRef& b, const ResponderRef& input) override {
        button = b;
        textInput = input;
    }
    ButtonRef button;
    ResponderRef textInput;
};

void expectNear(const Rect& a, const Rect& b) {
    EXPECT_NEAR(a.x(), b.x(), 1e-9);
    EXPECT_NEAR(a.y(), b.y(), 1e-9);
    EXPECT_NEAR(a.width(), b.width(), 1e-9);
    EXPECT_NEAR(a.height(), b.height(), 1e-9);
}

// Digit titles in slot order: top row left to right, ..., then the bottom-middle slot.
std::vector<std::string> layoutOrder(const QXWalletSecurityKeyboardNumberPad& pad) {
    std::vector<std::pair<Rect, std::string>> keys;
    for (auto& k : pad.numberButtons()) keys.push_back({k->frame(), k->titleForState(ControlStateNormal).str()});
    std::sort(keys.begin(), keys.end(), [](const auto& a, const auto& b) {
        return a.first.y() != b.first.y() ? a.first.y() < b.first.y() : a.first.x() < b.first.x();
    });
    std::vector<std::string> out;
    for (auto& k : keys) out.push_back(k.second);
    return out;
}

class NumberPadTest : public CommonUITest {
protected:
    void SetUp() override {
        CommonUITest::SetUp();
        window = Window::create();
        window->makeKeyAndVisible();
    }
    void TearDown() override {
        field.reset();
        window.reset();
        drain();
        CommonUITest::TearDown();
    }
    // A field in the window edited through the pad.
    void editWith(const std::shared_ptr<QXWalletSecurityKeyboardNumberPad>& pad) {
        field = TextField::createWithFrame(Rect(0, 100, 200, 40));
        field->setInputView(pad);
        window->addSubview(field);
        showPad(pad);
        ASSERT_TRUE(field->becomeFirstResponder());
        ASSERT_EQ(pad->textInput(), field);
    }
    // Where the keyboard would be: at the bottom of the window, so keys can be tapped.
    void showPad(const std::shared_ptr<QXWalletSecurityKeyboardNumberPad>& pad) {
        Rect f = pad->frame();
        pad->setFrame(Rect(0, window->bounds().height() - f.height(), f.width(), f.height()));
        window->addSubview(pad);
        pad->layoutIfNeeded();
    }
    void tapDigit(const QXWalletSecurityKeyboardNumberPad& pad, int digit) {
        for (auto& k : pad.numberButtons())
            if (k->tag() == 100 + digit) k->sendActionsForControlEvents(ControlEventTouchUpInside);
    }
    WindowRef window;
    TextFieldRef field;
};

}  // namespace

TEST_F(NumberPadTest, NaturalOrderAndFramesOnA375Screen) {
    useScreen(375, 667);
    auto pad = QXWalletSecurityKeyboardNumberPad::createWithDelegate({});
    EXPECT_EQ(pad->frame(), Rect(0, 0, 375, 220));
    pad->layoutIfNeeded();
    EXPECT_EQ(layoutOrder(*pad), (std::vector<std::string>{"1", "2", "3", "4", "5", "6", "7", "8", "9", "0"}));
    for (int d = 0; d <= 9; ++d) EXPECT_EQ(pad->numberButtons()[d]->tag(), 100 + d);
    const double w = 371.0 / 3, h = static_cast<double>(54.2f);
    expectNear(pad->numberButtons()[1]->frame(), Rect(1, 0.5, w + 0.5, h + 0.5));
    expectNear(pad->numberButtons()[9]->frame(), Rect(2 * w + 3, 2 * h + 3 - 0.5, w + 0.5, h + 0.5));
    expectNear(pad->numberButtons()[0]->frame(), Rect(w + 2, 3 * h + 4 - 0.5, w + 0.5, h + 0.5));
    expectNear(pad->leftButton()->frame(), Rect(1, 3 * h + 4, w, h));
    expectNear(pad->clearButton()->frame(), Rect(2 * w + 3, 3 * h + 4, w, h));
    // The delete image shows at 23 x 16 in the middle of its key.
    auto insets = pad->clearButton()->imageEdgeInsets();
    EXPECT_DOUBLE_EQ(insets.top, (h - 16) / 2);
    EXPECT_DOUBLE_EQ(insets.left, (w - 23) / 2);
    EXPECT_EQ(pad->numberButtons()[5]->titleLabel()->font()->pointSize(), 27);
}

TEST_F(NumberPadTest, OffersAPlainFunctionKeyItDoesNotUse) {
    auto pad = QXWalletSecurityKeyboardNumberPad::createWithDelegate({});
    auto key = pad->normalFunctionButton();
    ASSERT_TRUE(key);
    EXPECT_TRUE(key->isExclusiveTouch());
    EXPECT_EQ(key->superview(), nullptr);
    EXPECT_NE(pad->normalFunctionButton(), key);  // a new key each time
    auto normal = key->backgroundImageForState(ControlStateNormal);
    auto highlighted = key->backgroundImageForState(ControlStateHighlighted);
    ASSERT_TRUE(normal && highlighted);
    EXPECT_EQ(normal->size(), Size(1, 1));
    EXPECT_EQ(normal->CGImage()->pixel(0, 0).a, 0);  // clear
    auto p = highlighted->CGImage()->pixel(0, 0);
    EXPECT_EQ(p.r, 252);
    EXPECT_EQ(p.g, 252);
    EXPECT_EQ(p.b, 252);
    EXPECT_EQ(p.a, 255);
}

TEST_F(NumberPadTest, HeightsAndFontsByScreenClass) {
    struct Case {
        double w, h, padHeight, keyHeight, font;
    } cases[] = {
        {414, 736, 230, 56.7, 30}, {375, 667, 220, 54.2, 27}, {320, 568, 200, 49.2, 26}, {320, 480, 180, 44.2, 23}};
    for (auto c : cases) {
        useScreen(c.w, c.h);
        auto pad = QXWalletSecurityKeyboardNumberPad::createWithDelegate({});
        pad->layoutIfNeeded();
        EXPECT_EQ(pad->frame(), Rect(0, 0, c.w, c.padHeight)) << c.h;
        EXPECT_NEAR(pad->leftButton()->frame().height(), static_cast<double>(static_cast<float>(c.keyHeight)), 1e-9)
            << c.h;
        EXPECT_EQ(QXWalletSecurityKeyboardConfig::numberButtonFont()->pointSize(), c.font) << c.h;
    }
}

TEST_F(NumberPadTest, ShuffleMovesEveryDigitAndOffRestores) {
    auto pad = QXWalletSecurityKeyboardNumberPad::createWithDelegateIsRand({}, true);
    pad->layoutIfNeeded();
    EXPECT_FALSE(pad->isChanged());  // takes effect at the next order check
    EXPECT_EQ(layoutOrder(*pad).front(), "1");
    const Rect x = pad->leftButton()->frame(), del = pad->clearButton()->frame();
    for (int round = 0; round < 20; ++round) {
        auto before = layoutOrder(*pad);
        pad->exchangeRandWithUpdateFrame(true);
        auto after = layoutOrder(*pad);
        EXPECT_TRUE(pad->isChanged());
        for (std::size_t slot = 0; slot < 10; ++slot) EXPECT_NE(before[slot], after[slot]) << round;
        auto sorted = after;
        std::sort(sorted.begin(), sorted.end());
        EXPECT_EQ(sorted, (std::vector<std::string>{"0", "1", "2", "3", "4", "5", "6", "7", "8", "9"}));
        EXPECT_EQ(pad->leftButton()->frame(), x);
        EXPECT_EQ(pad->clearButton()->frame(), del);
    }
    pad->setIsRand(false);
    pad->exchangeRandWithUpdateFrame(true);
    EXPECT_FALSE(pad->isChanged());
    EXPECT_EQ(layoutOrder(*pad), (std::vector<std::string>{"1", "2", "3", "4", "5", "6", "7", "8", "9", "0"}));
}

TEST_F(NumberPadTest, DigitsXAndDeleteReachTheEditedField) {
    auto pad = QXWalletSecurityKeyboardNumberPad::createWithDelegate({});
    tapDigit(*pad, 1);  // nothing is being edited: ignored
    editWith(pad);
    tapDigit(*pad, 4);
    tapDigit(*pad, 2);
    EXPECT_EQ(field->text(), px::String("42"));

    // Disabled, the X key is an empty slot that ignores taps.
    EXPECT_EQ(pad->leftButton()->currentTitle(), px::String(""));
    px::testing::UiDriver::tap(pad->leftButton());
    EXPECT_EQ(field->text(), px::String("42"));
    pad->leftButton()->setEnabled(true);
    EXPECT_EQ(pad->leftButton()->currentTitle(), px::String("X"));
    EXPECT_TRUE(px::testing::UiDriver::tap(pad->leftButton()));
    EXPECT_EQ(field->text(), px::String("42X"));

    pad->clearButton()->sendActionsForControlEvents(ControlEventTouchUpInside);
    EXPECT_EQ(field->text(), px::String("42"));
    field->setSelectedTextRange(TextRange::create(0, 2));
    pad->clearButton()->sendActionsForControlEvents(ControlEventTouchUpInside);
    EXPECT_EQ(field->text(), px::String(""));

    field->resignFirstResponder();
    EXPECT_EQ(pad->textInput(), nullptr);
    tapDigit(*pad, 7);
    EXPECT_EQ(field->text(), px::String(""));
}

TEST_F(NumberPadTest, KeysAreTappableThroughTheDriver) {
    auto pad = QXWalletSecurityKeyboardNumberPad::createWithDelegate({});
    editWith(pad);
    for (const char* key : {"1", "3", "9"}) EXPECT_TRUE(px::testing::UiDriver::tapButton(key)) << key;
    EXPECT_EQ(field->text(), px::String("139"));
    EXPECT_TRUE(px::testing::UiDriver::tap(pad->clearButton()));
    EXPECT_EQ(field->text(), px::String("13"));
}

TEST_F(NumberPadTest, FieldDelegateIsAskedAndMayRefuse) {
    auto pad = QXWalletSecurityKeyboardNumberPad::createWithDelegate({});
    auto delegate = FieldDelegate::create();
    field = TextField::createWithFrame(Rect(0, 100, 200, 40));
    field->setDelegate(delegate);
    field->setInputView(pad);
    window->addSubview(field);
    ASSERT_TRUE(field->becomeFirstResponder());
    tapDigit(*pad, 5);
    tapDigit(*pad, 6);
    EXPECT_EQ(field->text(), px::String("56"));
    ASSERT_EQ(delegate->asked.size(), 2u);
    EXPECT_EQ(delegate->asked[1].first, px::Range(1, 0));
    EXPECT_EQ(delegate->asked[1].second, px::String("6"));
    pad->clearButton()->sendActionsForControlEvents(ControlEventTouchUpInside);
    EXPECT_EQ(delegate->asked.back().first, px::Range(1, 1));  // the character left of the caret
    EXPECT_EQ(delegate->asked.back().second, px::String(""));
    EXPECT_EQ(field->text(), px::String("5"));
    delegate->allow = false;
    tapDigit(*pad, 9);
    pad->clearButton()->sendActionsForControlEvents(ControlEventTouchUpInside);
    EXPECT_EQ(field->text(), px::String("5"));
}

TEST_F(NumberPadTest, XKeyGoesToADelegateThatAnswersIt) {
    auto delegate = XDelegate::create();
    auto pad = QXWalletSecurityKeyboardNumberPad::createWithDelegate(delegate);
    editWith(pad);
    pad->leftButton()->setEnabled(true);
    pad->leftButton()->sendActionsForControlEvents(ControlEventTouchUpInside);
    EXPECT_EQ(field->text().length(), 0u);
    EXPECT_EQ(delegate->button, pad->leftButton());
    EXPECT_EQ(delegate->textInput, field);
}

TEST_F(NumberPadTest, LongPressDeletesEveryTenthOfASecond) {
    auto pad = QXWalletSecurityKeyboardNumberPad::createWithDelegate({});
    editWith(pad);
    field->insertText("12345");
    auto press = pad->clearButtonLongPress();
    EXPECT_FALSE(press->cancelsTouchesInView());
    press->setState(GestureRecognizerState::Began);
    EXPECT_EQ(field->text(), px::String("1234"));
    fastForward(0.1);
    EXPECT_EQ(field->text(), px::String("123"));
    fastForward(0.1);
    EXPECT_EQ(field->text(), px::String("12"));
    press->setState(GestureRecognizerState::Ended);
    fastForward(0.5);
    EXPECT_EQ(field->text(), px::String("12"));

    press->setState(GestureRecognizerState::Possible);
    press->setState(GestureRecognizerState::Began);
    fastForward(1);
    EXPECT_EQ(field->text(), px::String(""));  // stops once the field is empty
}

TEST_F(NumberPadTest, ALongPressTakenAwayStopsDeleting) {
    auto pad = QXWalletSecurityKeyboardNumberPad::createWithDelegate({});
    editWith(pad);
    field->insertText("12345");
    auto press = pad->clearButtonLongPress();
    press->setState(GestureRecognizerState::Began);
    fastForward(0.1);
    EXPECT_EQ(field->text(), px::String("123"));
    press->setState(GestureRecognizerState::Cancelled);
    fastForward(1);
    EXPECT_EQ(field->text(), px::String("123"));
}

TEST_F(NumberPadTest, AnotherFieldsBeginningIsIgnored) {
    auto pad = QXWalletSecurityKeyboardNumberPad::createWithDelegate({});
    auto other = TextField::createWithFrame(Rect(0, 0, 100, 30));
    window->addSubview(other);
    ASSERT_TRUE(other->becomeFirstResponder());
    EXPECT_EQ(pad->textInput(), nullptr);
    EXPECT_TRUE(pad->enableInputClicksWhenVisible());
}
