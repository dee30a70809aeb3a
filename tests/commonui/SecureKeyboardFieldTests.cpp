#include <gtest/gtest.h>

#include <cmath>

#include <px/base/Log.h>
#include <px/testing/UiDriver.h>
#include <px/ui/MenuController.h>
#include <px/ui/TextField.h>
#include <px/ui/Window.h>

#include "CommonUITestSupport.h"
#include "commonui/UI/Views/QXWalletTextField/QXWalletTextField.h"
#include "commonui/UI/Views/SafeKeyboard/QXWalletSecurityKeboardTextField.h"
#include "commonui/UI/Views/SafeKeyboard/QXWalletSecurityKeyboardConfig.h"
#include "commonui/Utils/TulvanWalletCommonUIConstant.h"
#include "commonui/Utils/UIColor+CommonUI.h"

using namespace qxw;
using namespace px::ui;
using px::testing::UiDriver;

namespace {

class Target : public px::Object {
public:
    static std::shared_ptr<Target> create() { return std::shared_ptr<Target>(new Target()); }
    void tapped(const px::ObjectRef&) { ++taps; }
    int taps = 0;
};

class Delegate : public px::Object, public TextFieldDelegate {
public:
    static std::shared_ptr<Delegate> create() { return std::shared_ptr<Delegate>(new Delegate()); }
};

class SecureFieldTest : public CommonUITest {
protected:
    void SetUp() override {
        CommonUITest::SetUp();
        Keyboard::reset();
    }
    void TearDown() override {
        field.reset();
        window.reset();
        Keyboard::reset();
        drain();
        CommonUITest::TearDown();
    }
    // A window of the screen's size holding a secure field.
    void makeField() {
        window = Window::create();
        window->makeKeyAndVisible();
        field = QXWalletSecurityKeboardTextField::createWithFrame(Rect(20, 100, 200, 40));
        window->addSubview(field);
    }
    // Puts the title bar where the keyboard shows it, so that a finger can reach it.
    void showBarOnScreen() {
        auto bar = field->accessoryView();
        const double h = bar->frame().height();
        window->addSubview(bar);
        bar->setFrame(
            Rect(0, window->bounds().height() - field->numberPad()->frame().height() - h, bar->frame().width(), h));
        bar->layoutIfNeeded();
    }
    // One-colour pictures under the title bar's image names.
    static void putBarImages() {
        for (const char* name : {"tulvan_wallet_result_right@3x.png", "tulvan_wallet_securityKeyboard_lock@3x.png",
                                 "tulvan_wallet_securityKeyboard_shrink@3x.png"})
            putBundleImage(name, Color::blueColor(), Size(3, 3));
    }
    WindowRef window;
    std::shared_ptr<QXWalletSecurityKeboardTextField> field;
};

struct BarFrames {
    double width, height;
    Rect bar, title, logo, arrow;
    double fontSize;
};

void expectRect(const Rect& actual, const Rect& expected, const char* what, double screenHeight) {
    EXPECT_NEAR(actual.minX(), expected.minX(), 1e-9) << what << " " << screenHeight;
    EXPECT_NEAR(actual.minY(), expected.minY(), 1e-9) << what << " " << screenHeight;
    EXPECT_NEAR(actual.width(), expected.width(), 1e-9) << what << " " << screenHeight;
    EXPECT_NEAR(actual.height(), expected.height(), 1e-9) << what << " " << screenHeight;
}

}  // namespace

// The title (eight full-width characters, so 8 em wide) and the logo are centred as a group.
TEST_F(SecureFieldTest, TitleBarFramesByScreenClass) {
    const BarFrames cases[] = {
        {414, 736, Rect(0, 0, 414, 40), Rect(158.5, 0, 120, 40), Rect(135.5, 11, 15, 18), Rect(377, 11.5, 22, 17), 15},
        {375, 667, Rect(0, 0, 375, 40), Rect(142, 0, 112, 40), Rect(121, 12, 14, 16), Rect(341, 12.5, 19, 15), 14},
        {320, 568, Rect(0, 0, 320, 40), Rect(113.5, 0, 112, 40), Rect(94.5, 12.5, 13, 15), Rect(287, 13, 18, 14), 14},
        {320, 480, Rect(0, 0, 320, 30), Rect(124, 0, 88, 30), Rect(108, 8, 12, 14), Rect(288, 8.5, 17, 13), 11},
    };
    for (const auto& c : cases) {
        useScreen(c.width, c.height);
        auto bar = QXWalletSecurityKeyboardInputAccessoryView::createWithFrame(
            QXWalletSecurityKeyboardConfig::accessoryFrame());
        expectRect(bar->frame(), c.bar, "bar", c.height);
        expectRect(bar->accTitleLabel()->frame(), c.title, "title", c.height);
        expectRect(bar->logoImageView()->frame(), c.logo, "logo", c.height);
        expectRect(bar->arrImageView()->frame(), c.arrow, "arrow", c.height);
        EXPECT_EQ(bar->accTitleLabel()->font()->pointSize(), c.fontSize);
        EXPECT_EQ(bar->accTitleLabel()->text(), px::String("途万钱包安全键盘"));
        EXPECT_EQ(bar->bgView()->frame(), c.bar);
        EXPECT_EQ(bar->accessoryBtn()->frame(), c.bar);
        EXPECT_FALSE(bar->accessoryBtn()->isEnabled());
        // A layout pass puts everything where construction did.
        bar->setNeedsLayout();
        bar->layoutIfNeeded();
        expectRect(bar->accTitleLabel()->frame(), c.title, "title after layout", c.height);
        expectRect(bar->logoImageView()->frame(), c.logo, "logo after layout", c.height);
        // The hairline on top.
        auto line = bar->subviews()[2];
        EXPECT_EQ(line->frame(), Rect(0, 0, c.width, 0.5));
        EXPECT_TRUE(line->backgroundColor()->isEqual(*CommonUI::colorWithStr("#d9d9d9")));
    }
}

TEST_F(SecureFieldTest, FocusShowsTheBarAndTheKeyboardHeightFollowsIt) {
    useScreen(375, 667);
    makeField();
    EXPECT_EQ(field->inputView(), field->numberPad());
    EXPECT_EQ(field->inputAccessoryView(), field->accessoryView());
    EXPECT_EQ(field->numberPad()->delegate(), nullptr);

    ASSERT_TRUE(field->becomeFirstResponder());
    EXPECT_FALSE(field->accessoryView()->isHidden());
    EXPECT_EQ(field->numberPad()->textInput(), field);
    EXPECT_EQ(field->getKeyboardHeight(), 260);
    EXPECT_EQ(Keyboard::frame(), Rect(0, 667 - 260, 375, 260));

    ASSERT_TRUE(field->resignFirstResponder());
    EXPECT_TRUE(field->accessoryView()->isHidden());
    EXPECT_EQ(field->numberPad()->textInput(), nullptr);

    field->setTopViewHidden(true);
    EXPECT_EQ(field->getKeyboardHeight(), 220);
    EXPECT_EQ(field->accessoryView()->frame(), Rect());
    for (auto& v : field->accessoryView()->subviews()) EXPECT_TRUE(v->isHidden());
    field->setTopViewHidden(false);
    EXPECT_EQ(field->getKeyboardHeight(), 260);
    EXPECT_EQ(field->accessoryView()->frame(), Rect(0, 0, 375, 40));
    for (auto& v : field->accessoryView()->subviews()) EXPECT_FALSE(v->isHidden());
}

TEST_F(SecureFieldTest, TappingTheBarClosesTheKeyboardOnlyWhenAllowed) {
    makeField();
    auto extra = Target::create();
    ASSERT_TRUE(field->becomeFirstResponder());
    showBarOnScreen();
    EXPECT_FALSE(field->accessoryView()->arrImageView()->isHidden());

    field->setCanResignSelectorTarget(false, "tapped:", extra, &Target::tapped);
    EXPECT_TRUE(field->accessoryView()->arrImageView()->isHidden());
    UiDriver::tap(field->accessoryView()->accessoryBtn());  // a disabled button takes no touch
    EXPECT_TRUE(field->isFirstResponder());
    EXPECT_EQ(extra->taps, 0);

    // Allowed again with one more action: both run on a tap.
    field->setCanResignSelectorTarget(true, "tapped:", extra, &Target::tapped);
    EXPECT_FALSE(field->accessoryView()->arrImageView()->isHidden());
    UiDriver::tap(field->accessoryView()->accessoryBtn());  // the bar hides as the keyboard closes
    EXPECT_FALSE(field->isFirstResponder());
    EXPECT_EQ(extra->taps, 1);
    EXPECT_FALSE(Keyboard::isVisible());
}

TEST_F(SecureFieldTest, TheEditMenuStaysOffUnlessSwitchedOn) {
    makeField();
    ASSERT_TRUE(field->becomeFirstResponder());
    field->insertText("1234");
    field->setSelectedRange(px::Range(0, 4));
    auto menu = MenuController::sharedMenuController();

    // A menu that another field put up goes away once this one is asked.
    auto plain = TextField::createWithFrame(Rect(20, 200, 200, 40));
    window->addSubview(plain);
    plain->setText("abc");
    plain->showEditMenu();
    ASSERT_TRUE(menu->isMenuVisible());
    for (const char* action : {"cut:", "copy:", "paste:", "select:", "selectAll:"})
        EXPECT_FALSE(field->canPerformActionWithSender(action, nullptr)) << action;
    EXPECT_FALSE(menu->isMenuVisible());
    EXPECT_TRUE(field->showEditMenu().empty());
    EXPECT_FALSE(menu->isMenuVisible());

    field->setTextFieldMenuVisible(true);
    EXPECT_EQ(field->showEditMenu(), (std::vector<px::String>{"cut:", "copy:", "paste:"}));
    EXPECT_TRUE(menu->isMenuVisible());

    // The plain wallet field behaves the same.
    auto walletField = QXWalletTextField::createWithFrame(Rect(20, 300, 200, 40));
    window->addSubview(walletField);
    walletField->setText("abc");
    EXPECT_FALSE(walletField->textFieldMenuVisible());
    EXPECT_TRUE(walletField->showEditMenu().empty());
    walletField->setTextFieldMenuVisible(true);
    EXPECT_EQ(walletField->showEditMenu(), (std::vector<px::String>{"select:", "selectAll:"}));
}

TEST_F(SecureFieldTest, MadeFromAPlainFieldItKeepsItsLookAndContents) {
    EXPECT_EQ(QXWalletSecurityKeboardTextField::createWithTextField(nullptr), nullptr);
    auto delegate = Delegate::create();
    auto plain = TextField::createWithFrame(Rect(90, 2, 197, 40));
    plain->setFont(Font::systemFontOfSize(15));
    plain->setBackgroundColor(Color::clearColor());
    plain->setTextColor(Color::redColor());
    plain->setDelegate(delegate);
    plain->setContentVerticalAlignment(ControlContentVerticalAlignment::Top);
    plain->setHidden(true);
    plain->setPlaceholder("银行卡号");
    plain->setClearButtonMode(TextFieldViewMode::WhileEditing);
    plain->setText("6222 0000");
    plain->setKeyboardType(KeyboardType::NumberPad);

    auto secure = QXWalletSecurityKeboardTextField::createWithTextField(plain);
    ASSERT_TRUE(secure);
    EXPECT_EQ(secure->frame(), plain->frame());
    EXPECT_EQ(secure->font()->pointSize(), 15);
    EXPECT_EQ(secure->backgroundColor(), plain->backgroundColor());
    EXPECT_EQ(secure->textColor(), plain->textColor());
    EXPECT_EQ(secure->delegate(), delegate);
    EXPECT_EQ(secure->contentVerticalAlignment(), ControlContentVerticalAlignment::Top);
    EXPECT_TRUE(secure->isHidden());
    EXPECT_EQ(secure->placeholder(), px::String("银行卡号"));
    EXPECT_EQ(secure->clearButtonMode(), TextFieldViewMode::WhileEditing);
    EXPECT_EQ(secure->text(), px::String("6222 0000"));
    EXPECT_EQ(secure->keyboardType(), KeyboardType::NumberPad);
    EXPECT_EQ(secure->superview(), nullptr);  // the caller puts it in place
    EXPECT_TRUE(secure->numberPad());
    EXPECT_TRUE(secure->accessoryView()->accessoryBtn()->isEnabled());
}

TEST_F(SecureFieldTest, TheXKeyIsUsableOnlyWhenShown) {
    makeField();
    ASSERT_TRUE(field->becomeFirstResponder());
    auto x = field->numberPad()->leftButton();
    EXPECT_FALSE(x->isEnabled());
    EXPECT_EQ(x->currentTitle(), px::String(""));
    field->setLeftShow(true);
    EXPECT_EQ(x->currentTitle(), px::String("X"));
    x->sendActionsForControlEvents(ControlEventTouchUpInside);
    EXPECT_EQ(field->text(), px::String("X"));
    field->setLeftShow(false);
    EXPECT_FALSE(x->isEnabled());
    EXPECT_EQ(x->currentTitle(), px::String(""));
}

TEST_F(SecureFieldTest, RandomOrderReshufflesEachTimeTheFieldIsFocused) {
    makeField();
    auto slots = [this] {
        std::vector<Rect> frames;
        for (int d = 0; d <= 9; ++d)
            for (auto& k : field->numberPad()->numberButtons())
                if (k->tag() == 100 + d) frames.push_back(k->frame());
        return frames;
    };
    field->numberPad()->layoutIfNeeded();
    const auto natural = slots();
    ASSERT_TRUE(field->becomeFirstResponder());
    EXPECT_EQ(slots(), natural);  // random order is off
    field->resignFirstResponder();

    field->setIsRand(true);
    for (int round = 0; round < 5; ++round) {
        const auto before = slots();
        ASSERT_TRUE(field->becomeFirstResponder());
        const auto after = slots();
        for (int d = 0; d <= 9; ++d) EXPECT_NE(before[d], after[d]) << "digit " << d << " round " << round;
        field->resignFirstResponder();
    }
    field->setIsRand(false);
    ASSERT_TRUE(field->becomeFirstResponder());
    EXPECT_EQ(slots(), natural);
}

TEST_F(SecureFieldTest, TheCheckMarkFlipsIntoALock) {
    putBarImages();
    auto bar =
        QXWalletSecurityKeyboardInputAccessoryView::createWithFrame(QXWalletSecurityKeyboardConfig::accessoryFrame());
    auto logo = bar->logoImageView();
    auto layers = logo->layer()->sublayers();
    ASSERT_EQ(layers.size(), 2u);
    EXPECT_TRUE(layers[0]->contents());
    EXPECT_TRUE(layers[1]->contents());
    EXPECT_FALSE(layers[0]->isHidden());
    EXPECT_TRUE(layers[1]->isHidden());
    EXPECT_TRUE(layers[0]->transform().isIdentity());
    EXPECT_NEAR(layers[1]->transform().m11, -1, 1e-12);  // turned over about the vertical axis
    EXPECT_NEAR(layers[1]->transform().m33, -1, 1e-12);
    EXPECT_EQ(layers[0]->position(), Point(logo->bounds().width() / 2, logo->bounds().height() / 2));
    EXPECT_EQ(layers[0]->bounds(), logo->bounds());
    EXPECT_TRUE(bar->arrImageView()->image());

    fastForward(0.59);
    EXPECT_TRUE(logo->transform().isIdentity());
    fastForward(0.02);
    EXPECT_EQ(logo->transform(), AffineTransform::makeScale(-1, 1));
    EXPECT_FALSE(layers[0]->isHidden());
    fastForward(0.2);
    EXPECT_TRUE(layers[0]->isHidden());
    EXPECT_FALSE(layers[1]->isHidden());
    fastForward(0.2);  // the flip ends 1.0 s after the bar was made
    EXPECT_EQ(View::pendingAnimationCount(), 0);
}

TEST_F(SecureFieldTest, NothingTypedReachesTheLog) {
    std::vector<px::String> lines;
    const auto previous = px::log::level();
    px::log::setLevel(px::log::Level::Debug);
    px::log::setSink([&lines](px::log::Level, const px::String& message) { lines.push_back(message); });
    makeField();
    ASSERT_TRUE(field->becomeFirstResponder());
    for (int d : {9, 7, 5, 3, 1, 8})
        for (auto& k : field->numberPad()->numberButtons())
            if (k->tag() == 100 + d) k->sendActionsForControlEvents(ControlEventTouchUpInside);
    field->numberPad()->clearButton()->sendActionsForControlEvents(ControlEventTouchUpInside);
    field->resignFirstResponder();
    px::log::resetSink();
    px::log::setLevel(previous);
    EXPECT_EQ(field->text(), px::String("97531"));
    for (auto& line : lines) EXPECT_FALSE(line.containsString("9753")) << line.utf8();
    // Nor does a description of either wallet field.
    EXPECT_FALSE(field->description().containsString("9753"));
    auto plain = QXWalletTextField::create();
    plain->setText("6222021234");
    EXPECT_FALSE(plain->description().containsString("6222"));
    EXPECT_TRUE(plain->description().containsString("QXWalletTextField"));
}
