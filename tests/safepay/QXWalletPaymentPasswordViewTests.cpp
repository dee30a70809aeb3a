// The six-digit password entry on its own: the strip's geometry by screen, what a key press may
// change, and what the owner is told.
#include <gtest/gtest.h>

#include <px/testing/TestSession.h>
#include <px/testing/UiDriver.h>
#include <px/ui/Screen.h>
#include <px/ui/Window.h>

#include "qxwallet/QXWallet.h"
#include "safepay/UI/Views/Password/QXWalletPaymentPasswordView.h"

using namespace qxw;
using px::String;
using px::ui::Rect;

namespace {

// Everything the view reports goes into one list of texts, so a test can compare the whole
// sequence, with the finished password written into its entry.
class Owner : public px::Object,
              public QXWalletPaymentPasswordViewDelegte_didStartEnterPassword,
              public QXWalletPaymentPasswordViewDelegte_didFinishedEnterPassword,
              public QXWalletPaymentPasswordViewDelegte_didClickedForgetPasswordButton {
public:
    // The tests expect the plain "start", so a sender passed along by the view would show up as a
    // different text and fail them.
    void didStartEnterPassword(const px::ObjectRef& sender) override {
        heard.push_back(sender ? "start with a sender" : "start");
    }
    void didFinishedEnterPassword(const String& password) override { heard.push_back("finished " + password.utf8()); }
    void didClickedForgetPasswordButton(const px::ObjectRef&) override { heard.push_back("forget"); }
    std::vector<std::string> heard;
};

class PasswordViewTest : public px::testing::SessionTest {
protected:
    void SetUp() override {
        SessionTest::SetUp();
        qxw::registerAll();
    }
    // The main screen's size is shared state that outlasts a view, so each test sets it before
    // making its view.
    static void useScreen(double w, double h) { px::ui::Screen::mainScreen()->setSize(px::ui::Size(w, h)); }
    // The owner is new for each view, so its list starts empty, and the fixture holds it while the
    // test runs. The layout is forced so that frames can be read at once.
    std::shared_ptr<QXWalletPaymentPasswordView> makeView(double width) {
        auto v = QXWalletPaymentPasswordView::createWithFrame(Rect(0, 0, width, 300));
        owner = std::make_shared<Owner>();
        v->setDelegate(owner);
        v->layoutIfNeeded();
        return v;
    }
    // One key of the pad: the replacement of the range, through the field's delegate.
    static void key(const std::shared_ptr<QXWalletPaymentPasswordView>& v, const String& replacement) {
        auto field = v->textFiled();
        const auto length = field->text().isNil() ? 0 : field->text().length();
        // An empty replacement is the delete key and covers the last character: with "135" in the
        // field the range is (2, 1), and with nothing in it (0, 0). A digit is inserted at the
        // end, here (3, 0).
        px::Range range =
            replacement.isEmpty() ? px::Range(length ? length - 1 : 0, length ? 1 : 0) : px::Range(length, 0);
        // The delegate answers false even for a digit it accepts, because the view writes the text
        // itself. If it answered true, the field would be asked to make the change as well.
        EXPECT_FALSE(v->textFieldShouldChangeCharactersInRangeReplacementString(field, range, replacement));
    }
    static long dots(const std::shared_ptr<QXWalletPaymentPasswordView>& v) {
        long n = 0;
        for (long i = 0; i < 6; ++i)
            if (!v->passwordItemsBackgroundView()->viewWithTag(kQXWalletPaymentPasswordDotTag + i)->isHidden()) ++n;
        return n;
    }
    std::shared_ptr<Owner> owner;
};

TEST_F(PasswordViewTest, TheStripScalesWithTheScreenWidth) {
    struct Case {
        double width, height;
        Rect strip, firstDot;
        double smallHeight;
    };
    // Hand-computed: B = ceil(290 s), H = ceil(44 s), D = ceil(10 s), s = width / 320.
    const Case cases[] = {
        {320, 568, Rect(15, 107, 290, 44), Rect(20, 17, 10, 10), 42 + 44 + 10 + 15},
        {375, 667, Rect(17.5, 107, 340, 52), Rect(23, 20, 12, 12), 42 + 52 + 10 + 15},
        {320, 480, Rect(15, 107, 290, 44), Rect(20, 17, 10, 10), 28 + 44 + 7 + 15},
    };
    for (const Case& c : cases) {
        useScreen(c.width, c.height);
        auto v = makeView(c.width);
        // For a width of 375, s is 1.171875: 290 s = 339.84 gives 340, 44 s = 51.56 gives 52, and
        // the left edge is (375 - 340) / 2 = 17.5.
        EXPECT_EQ(v->passwordItemsBackgroundView()->frame(), c.strip) << c.width;
        EXPECT_EQ(v->textFiled()->frame(), c.strip) << c.width;
        // The first dot is centred in a sixth of the strip, with its left edge rounded up: (340 /
        // 6 - 12) / 2 = 22.3 gives 23, and (52 - 12) / 2 = 20 is its top.
        EXPECT_EQ(v->passwordItemsBackgroundView()->viewWithTag(kQXWalletPaymentPasswordDotTag)->frame(), c.firstDot)
            << c.width;
        EXPECT_EQ(v->titleLabel()->frame(), Rect(c.strip.minX(), 72, c.strip.width(), 19)) << c.width;
        // The height of the small style also depends on the screen's height. The first and third
        // cases are both 320 wide, yet give 111 and 94.
        EXPECT_DOUBLE_EQ(QXWalletPaymentPasswordView::viewHeightWithStyleSmall(), c.smallHeight) << c.height;
        EXPECT_TRUE(v->forgetPasswordButton()->isHidden());
        EXPECT_TRUE(v->openPassFreeView()->isHidden());
        EXPECT_TRUE(v->wrongPasswordPromptLabel()->isHidden());
        EXPECT_NEAR(v->textFiled()->alpha(), 0.011, 1e-9);
    }
}

TEST_F(PasswordViewTest, DigitsOnlySixOfThemAndTheOwnerHearsStartAndFinish) {
    useScreen(375, 667);
    auto v = makeView(375);
    // A replacement is refused as a whole: "1 a" contains a digit and still adds no dot, and the
    // owner does not even hear a start.
    for (const char* refused : {" ", "X", "a", "1 a"}) {
        key(v, refused);
        EXPECT_EQ(dots(v), 0) << refused;
    }
    EXPECT_TRUE(owner->heard.empty());
    for (const char* d : {"1", "3", "5", "7", "9", "0"}) key(v, d);
    EXPECT_EQ(dots(v), 6);
    EXPECT_EQ(owner->heard, (std::vector<std::string>{"start", "finished 135790"}));
    key(v, "2");  // a seventh digit changes nothing
    EXPECT_EQ(v->textFiled()->text(), String("135790"));
    EXPECT_EQ(owner->heard.size(), 2u);

    // Deleting turns 135790 into 13579, and the 8 makes it 135798. Reaching six digits again
    // reports the new password.
    key(v, "");  // delete one and type another: finished again
    EXPECT_EQ(dots(v), 5);
    key(v, "8");
    EXPECT_EQ(owner->heard.back(), "finished 135798");

    v->itemShowCount(7);  // beyond six: nothing
    EXPECT_EQ(dots(v), 6);
    owner->heard.clear();
    v->clearPassword();
    EXPECT_EQ(dots(v), 0);
    EXPECT_TRUE(v->textFiled()->text().isEmpty());
    EXPECT_TRUE(owner->heard.empty());
    key(v, "4");
    key(v, "");  // deleting the only digit says nothing; typing again starts again
    key(v, "4");
    // A start belongs to the first digit in an empty strip, so emptying it by the delete key arms
    // the message again.
    EXPECT_EQ(owner->heard, (std::vector<std::string>{"start", "start"}));
}

TEST_F(PasswordViewTest, TheForgetButtonIgnoresASecondTapWithinHalfASecond) {
    useScreen(375, 667);
    auto window = px::ui::Window::create();
    window->makeKeyAndVisible();
    auto v = makeView(375);
    // The driver works on what is on the screen, so the view needs a visible window, and the
    // button, hidden by default, has to be shown.
    window->addSubview(v);
    v->setForgetPasswordButtonHidden(false);
    ASSERT_TRUE(px::testing::UiDriver::tapButton("忘记密码?"));
    // The result of this tap is left unchecked on purpose: what matters is that the owner still
    // has one message, whether or not the driver could tap.
    px::testing::UiDriver::tapButton("忘记密码?");
    EXPECT_EQ(owner->heard, std::vector<std::string>{"forget"});
    ts().fastForward(0.5);
    ASSERT_TRUE(px::testing::UiDriver::tapButton("忘记密码?"));
    EXPECT_EQ(owner->heard.size(), 2u);
}

}  // namespace
