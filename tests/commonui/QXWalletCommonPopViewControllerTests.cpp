/*
 * Checks the pop-up card: which texts and buttons a mode selects, how the card is laid out, and
 * what its buttons do. Setting the mode fills the title, detail and button tags, and loading the
 * view turns them into labels and buttons. A press may dial, copy or ask the delegate to close the
 * card; the card doesn't close itself. Most checks use a delegate that only records the request,
 * while one test shows the card through the real presenter and has the delegate dismiss it.
 */
#include <gtest/gtest.h>
#include <px/ui/ApplicationServices.h>
#include <px/ui/AttributedString.h>
#include <px/ui/Button.h>
#include <px/ui/PopupPresenter.h>
#include <px/ui/PresentedAlerts.h>
#include <px/ui/Window.h>

#include "CommonUITestSupport.h"
#include "commonui/UI/Controllers/PopVC/QXWalletCommonPopViewController.h"
#include "commonui/Utils/UIColor+CommonUI.h"

using namespace qxw;
using px::ui::Rect;

namespace {

// Stands in for the screen that owns the card. It notes each request to close and leaves the card
// as it is, so a test can press several buttons in turn and count the requests.
class Presenter : public px::Object, public QXWalletCommonPopDelegate {
public:
    static std::shared_ptr<Presenter> create() { return std::shared_ptr<Presenter>(new Presenter()); }
    void dismissQXWalletCommonPopViewController(const std::shared_ptr<QXWalletCommonPopViewController>& pop) override {
        dismissed.push_back(pop);
    }
    std::vector<std::shared_ptr<QXWalletCommonPopViewController>> dismissed;
};

class PopTest : public CommonUITest {
protected:
    px::testing::TestSessionOptions sessionOptions() const override {
        px::testing::TestSessionOptions options;
        options.info = px::testing::TestSession::defaultInfo();
        options.info.set(kQXWalletCustomerServicePhoneKey, px::String("4000000000"));
        return options;
    }
    // Builds a card and loads its view. A negative mode means that setMode is never called, and a
    // nil message that none is set.
    std::shared_ptr<QXWalletCommonPopViewController> loaded(int mode, const px::String& msg = px::String()) {
        auto pop = QXWalletCommonPopViewController::create();
        // The message must go in before the mode, because setMode copies it into the detail text.
        // In the other order the card would show no detail.
        if (!msg.isNil()) pop->setContentMsg(msg);
        if (mode >= 0) pop->setMode(mode);
        pop->setDelegate(presenter);
        // The labels and buttons are read after this call, so everything that shapes them has to
        // be set above it.
        pop->loadViewIfNeeded();
        return pop;
    }
    // The buttons in the order they were added to the card, which is the order of their tags in
    // buttonArray. For mode 9, with tags 1002 and 1003, index 0 is cancel and index 1 is copy.
    static std::vector<px::ui::ButtonRef> buttons(const std::shared_ptr<QXWalletCommonPopViewController>& pop) {
        std::vector<px::ui::ButtonRef> out;
        for (const auto& v : pop->view()->subviews())
            if (auto b = std::dynamic_pointer_cast<px::ui::Button>(v)) out.push_back(b);
        return out;
    }
    std::shared_ptr<Presenter> presenter = Presenter::create();
};

}  // namespace

TEST_F(PopTest, CardWidthFollowsTheScreen) {
    const struct {
        // The side margin is 28 points at 320 and grows with the screen: 28 * 375 / 320 = 32.8125.
        // The card takes the rest, 375 - 2 * 32.8125 = 309.375.
        double screen, x, width;
    } cases[] = {{320, 28, 264}, {375, 32.8125, 309.375}, {414, 36.225, 341.55}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.screen);
        useScreen(c.screen, 667);
        auto pop = loaded(1);
        EXPECT_FLOAT_EQ(pop->view()->frame().origin.x, c.x);
        EXPECT_FLOAT_EQ(pop->view()->frame().size.width, c.width);
        auto b = buttons(pop);
        ASSERT_EQ(b.size(), 1u);
        // A single button spans the whole card.
        EXPECT_FLOAT_EQ(b[0]->frame().size.width, c.width);
    }
}

TEST_F(PopTest, ModeNeverSetShowsThePlainTip) {
    useScreen(320, 568);
    auto pop = loaded(-1);
    EXPECT_EQ(pop->mode(), 0);
    EXPECT_EQ(pop->labelTitle()->text(), "提示");
    EXPECT_EQ(pop->labelTitle()->frame().origin.y, 23);
    // Half of the 264-point card, so the title is centred.
    EXPECT_DOUBLE_EQ(pop->labelTitle()->center().x, 132);
    EXPECT_TRUE(pop->labelDetail()->text().isNil() || pop->labelDetail()->text().isEmpty());
    auto b = buttons(pop);
    ASSERT_EQ(b.size(), 1u);
    EXPECT_EQ(b[0]->titleForState(px::ui::ControlStateNormal), "我知道了");
    EXPECT_EQ(b[0]->tag(), 1000);
    EXPECT_EQ(pop->imageViewDetail(), nullptr);
}

TEST_F(PopTest, ModeTable) {
    // Modes 1, 2, 3, 8 and 10 bring their own detail text and ignore the caller's message. Modes
    // 5, 6, 7, 9 and 11 show the message, and of these 6, 9 and 11 have no title. Mode 4 has a
    // test of its own.
    const struct {
        int mode;
        const char* title;
        const char* detail;
        bool image;
        // Button tags from left to right: 1000 acknowledges, 1002 cancels and 1003 copies.
        std::vector<long> buttons;
    } cases[] = {
        {1,
         "银行预留手机号",
         "是你在银行办理该银行卡时,所填写的手机号。\n没有预留、忘记或已停用该手机号,请联系银行客服处理。",
         false,
         {1000}},
        {2, "安全码说明", "卡背面数字的后三位", true, {1000}},
        {3, "有效期说明", "卡正面有效期,如08/16输入0816", true, {1000}},
        {5, "转账金额说明", "消息", false, {1000}},
        {6, "", "消息", false, {1000}},
        {7, "提现金额说明", "消息", false, {1000}},
        {8, "持卡人说明", "为了您的账户资金安全，只能绑定持卡人本人的银行卡", false, {1000}},
        {9, "", "消息", false, {1002, 1003}},
        {10, "持卡人说明", "为了您的账户资金安全，只能验证持卡人本人的银行卡", false, {1000}},
        {11, "", "消息", false, {1000}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.mode);
        // No view is loaded here. The texts, the picture flag and the button tags must be ready as
        // soon as setMode returns.
        auto pop = QXWalletCommonPopViewController::create();
        pop->setContentMsg("消息");
        pop->setMode(c.mode);
        // A mode without a title may leave it nil or empty; both count as equal to the empty entry
        // in the table.
        EXPECT_EQ(pop->textTitle().isNil() ? px::String("") : pop->textTitle(), px::String(c.title));
        EXPECT_EQ(pop->textDetail(), px::String(c.detail));
        EXPECT_EQ(pop->hasDetailImage(), c.image);
        EXPECT_EQ(pop->buttonArray(), c.buttons);
    }
    EXPECT_EQ(QXWalletCommonPopViewController::titleWithTag(1001), "联系客服");
    // An unknown tag gives a nil title, not an empty one.
    EXPECT_TRUE(QXWalletCommonPopViewController::titleWithTag(999).isNil());
}

TEST_F(PopTest, SmsHelpHighlightsTheReminderAndOffersTheServiceLine) {
    useScreen(320, 568);
    auto pop = loaded(4);
    EXPECT_EQ(pop->labelTitle()->text(), "收不到验证码？");
    auto b = buttons(pop);
    ASSERT_EQ(b.size(), 2u);
    EXPECT_EQ(b[0]->titleForState(px::ui::ControlStateNormal), "我知道了");
    EXPECT_EQ(b[1]->titleForState(px::ui::ControlStateNormal), "联系客服");
    EXPECT_TRUE(same(b[0]->titleColorForState(px::ui::ControlStateNormal), CommonUI::colorWithRGB(0x111111)));
    EXPECT_TRUE(same(b[1]->titleColorForState(px::ui::ControlStateNormal), CommonUI::colorWithRGB(0xE94643)));
    // Two buttons share the card evenly: 264 / 2 = 132, and the second starts where the first
    // ends.
    EXPECT_EQ(b[0]->frame().size.width, 132);
    EXPECT_EQ(b[1]->frame().origin.x, 132);

    auto text = pop->labelDetail()->attributedText();
    ASSERT_NE(text, nullptr);
    px::Range r;
    // Reads the colour at the first character and also gets the range it covers. That range must
    // start at 0 and be exactly as long as the highlighted reminder, so the red can't run on into
    // the rest.
    auto reminderColour = text->attributeAtIndexEffectiveRange(px::ui::kForegroundColorAttributeName, 0, &r);
    EXPECT_TRUE(same(reminderColour.as<px::ui::Color>(), CommonUI::colorWithRGB(0xE94643)));
    EXPECT_EQ(r.location, 0u);
    EXPECT_EQ(r.length, pop->contentMsgHighlighted().length());
    // One character beyond the end of the reminder's range is enough to land in the grey part.
    auto restColour =
        text->attributeAtIndexEffectiveRange(px::ui::kForegroundColorAttributeName, r.length + 1, nullptr);
    EXPECT_TRUE(same(restColour.as<px::ui::Color>(), CommonUI::colorWithStr("#999999")));

    // The service line is dialled; a device that cannot dial says so.
    b[1]->sendActionsForControlEvents(px::ui::ControlEventTouchUpInside);
    const auto& opened = px::ui::ApplicationServices::shared()->openedURLs();
    ASSERT_FALSE(opened.empty());
    // The address is recorded as opened even though this device can't dial, and the alert then
    // reports the failure.
    EXPECT_EQ(opened.back(), "tel://4000000000");
    EXPECT_EQ(px::ui::PresentedAlerts::shared()->describeFront(), " | 不支持拨打 | [我知道了]");
    // Dialling leaves the card open. Only the acknowledging button below asks the delegate to
    // close it.
    EXPECT_TRUE(presenter->dismissed.empty());
    b[0]->sendActionsForControlEvents(px::ui::ControlEventTouchUpInside);
    ASSERT_EQ(presenter->dismissed.size(), 1u);
    EXPECT_EQ(presenter->dismissed[0], pop);
}

TEST_F(PopTest, CopyPutsTheMessageOnThePasteboardAndCloses) {
    useScreen(320, 568);
    auto pop = loaded(9, "订单号 123456");
    auto b = buttons(pop);
    ASSERT_EQ(b.size(), 2u);
    EXPECT_EQ(b[0]->titleForState(px::ui::ControlStateNormal), "取消");
    EXPECT_EQ(b[1]->titleForState(px::ui::ControlStateNormal), "复制");
    b[1]->sendActionsForControlEvents(px::ui::ControlEventTouchUpInside);
    EXPECT_EQ(px::ui::Pasteboard::generalPasteboard()->string(), "订单号 123456");
    ASSERT_EQ(presenter->dismissed.size(), 1u);
    // The recording delegate didn't close the card, so its cancel button still works and adds a
    // second request.
    b[0]->sendActionsForControlEvents(px::ui::ControlEventTouchUpInside);
    EXPECT_EQ(presenter->dismissed.size(), 2u);
}

// setMode reads the message once, when it is called. Here it was still nil, and setting it later
// doesn't reach the detail text.
TEST_F(PopTest, MessageSetAfterTheModeIsNotShown) {
    useScreen(320, 568);
    auto pop = QXWalletCommonPopViewController::create();
    pop->setMode(5);
    pop->setContentMsg("100元");
    pop->loadViewIfNeeded();
    EXPECT_TRUE(pop->labelDetail()->text().isNil() || pop->labelDetail()->text().isEmpty());
}

TEST_F(PopTest, OneLineDetailSitsCentredInTheBand) {
    useScreen(320, 568);
    auto pop = loaded(6, "短文本");
    const double titleBottom = pop->labelTitle()->frame().origin.y + pop->labelTitle()->frame().size.height;
    auto detail = pop->labelDetail()->frame();
    // Below 18 points the detail is a single line, and that selects the centred layout checked
    // here.
    EXPECT_LT(detail.size.height, 18);
    EXPECT_DOUBLE_EQ(detail.origin.x + detail.size.width / 2, 132);
    // The centre of the line is fixed at 46 points below the title, whatever the exact height of
    // the text.
    EXPECT_DOUBLE_EQ(detail.origin.y + detail.size.height / 2, titleBottom + 46);
    EXPECT_DOUBLE_EQ(pop->view()->frame().size.height, titleBottom + 100.5 + 44);
    auto b = buttons(pop);
    ASSERT_EQ(b.size(), 1u);
    // The button starts 100.5 points below the title and is 44 high, so it ends exactly at the
    // card's lower edge.
    EXPECT_EQ(b[0]->frame(), Rect(0, titleBottom + 100.5, 264, 44));
}

TEST_F(PopTest, LongDetailIsCutAt320Points) {
    useScreen(320, 568);
    px::String longText;
    // Seven characters repeated 60 times make 420, far more than fits in 320 points of height on
    // this card.
    for (int i = 0; i < 60; ++i) longText = longText + px::String("很长的说明文字");
    auto pop = loaded(6, longText);
    const double titleBottom = pop->labelTitle()->frame().origin.y + pop->labelTitle()->frame().size.height;
    auto detail = pop->labelDetail()->frame();
    EXPECT_EQ(detail.size.height, 320);
    EXPECT_EQ(detail.origin, px::ui::Point(21, titleBottom + 16));
    // The text runs from 16 to 336 points below the title and the buttons start at 360.5, which
    // leaves 24.5 points between them.
    EXPECT_DOUBLE_EQ(pop->view()->frame().size.height, titleBottom + 360.5 + 44);
}

TEST_F(PopTest, PictureModesPlaceTheDetailUnderThePicture) {
    useScreen(320, 568);
    auto pop = loaded(2);
    ASSERT_NE(pop->imageViewDetail(), nullptr);
    const double titleBottom = pop->labelTitle()->frame().origin.y + pop->labelTitle()->frame().size.height;
    // The picture is centred on the card: 41 + 182 + 41 = 264.
    EXPECT_EQ(pop->imageViewDetail()->frame(), Rect(41, titleBottom + 21, 182, 105));
    EXPECT_EQ(pop->labelDetail()->textAlignment(), px::ui::TextAlignment::Center);
    // One line: centred across the card.
    auto detail = pop->labelDetail()->frame();
    // The detail starts 30 points under the picture, which is 21 + 105 + 30 = 156 points below the
    // title.
    EXPECT_DOUBLE_EQ(detail.origin.y, titleBottom + 21 + 105 + 30);
    EXPECT_DOUBLE_EQ(detail.origin.x + detail.size.width / 2, 132);
    EXPECT_DOUBLE_EQ(pop->view()->frame().size.height, detail.origin.y + detail.size.height + 16 + 0.5 + 44);
}

TEST_F(PopTest, ADelegateWithoutTheCloseOperationLeavesItOpen) {
    useScreen(320, 568);
    auto pop = loaded(1);
    // An object that doesn't implement the delegate interface. It replaces the recorder set by
    // loaded(), so closing has nobody to call, just as with the null delegate further down.
    struct Plain : px::Object {};
    auto plain = std::shared_ptr<px::Object>(new Plain());
    pop->setDelegate(plain);
    pop->clickCancelButton();  // nothing happens
    pop->setDelegate(nullptr);
    pop->clickCancelButton();
    EXPECT_TRUE(presenter->dismissed.empty());
}

namespace {

// A screen that shows the pop-up the way the input screens do and closes it when asked.
class PresentingScreen : public px::ui::ViewController, public QXWalletCommonPopDelegate {
public:
    void dismissQXWalletCommonPopViewController(const std::shared_ptr<QXWalletCommonPopViewController>&) override {
        // Closes without animation, so the caller can check the view tree right after the button
        // press.
        px::ui::dismissPopupViewControllerAnimatedCompletion(self<PresentingScreen>(), false, nullptr);
    }

protected:
    friend struct px::ui::UiAccess;
};

}  // namespace

TEST_F(PopTest, ShownByThePresenterAndClosedThroughTheDelegate) {
    useScreen(375, 667);
    auto window = px::ui::Window::create();
    window->makeKeyAndVisible();
    auto screen = px::ui::ViewController::createAs<PresentingScreen>();
    window->addSubview(screen->view());
    auto pop = QXWalletCommonPopViewController::create();
    pop->setMode(8);
    pop->setDelegate(screen);
    // The view isn't loaded by hand in this test; presenting the card does that. The mode and the
    // delegate are therefore set before this call.
    px::ui::presentPopupViewControllerAnimatedPopupOffsetCompletion(screen, pop, false, 0, [] {});
    const Rect card = pop->view()->frame();
    EXPECT_DOUBLE_EQ(card.origin.x, 32.8125);
    EXPECT_DOUBLE_EQ(card.size.width, 375 - 2 * 32.8125);
    // With an offset of 0 the card is centred vertically on the 667-point screen.
    EXPECT_DOUBLE_EQ(card.origin.y, (667 - card.size.height) / 2);
    EXPECT_EQ(pop->view()->layer()->cornerRadius(), 8);
    ASSERT_NE(px::ui::popupDimmingView(screen), nullptr);
    EXPECT_DOUBLE_EQ(px::ui::popupDimmingView(screen)->alpha(), 0.4);

    auto b = buttons(pop);
    ASSERT_EQ(b.size(), 1u);
    EXPECT_EQ(b[0]->titleForState(px::ui::ControlStateNormal), "我知道了");
    b[0]->sendActionsForControlEvents(px::ui::ControlEventTouchUpInside);
    // The press went from the button through the card's delegate to the presenter, which took the
    // view away and forgot the card.
    EXPECT_EQ(pop->view()->superview(), nullptr);
    EXPECT_EQ(px::ui::popupViewController(screen), nullptr);
    window.reset();
    drain();
}

TEST_F(PopTest, CopyingSaysSoInTheMiddleOfTheWindowForThreeSeconds) {
    useScreen(320, 568);
    // The notice is added to the window and not to the card, so a visible window must exist before
    // the copy button is pressed.
    auto window = px::ui::Window::create();
    window->makeKeyAndVisible();
    auto pop = loaded(9, "订单号 123456");
    buttons(pop)[1]->sendActionsForControlEvents(px::ui::ControlEventTouchUpInside);
    // Keeps the label alive after it leaves the window, so its superview can still be read at the
    // end.
    px::ui::LabelRef toast;
    for (const auto& v : window->subviews())
        if (auto l = std::dynamic_pointer_cast<px::ui::Label>(v); l && l->text() == "复制成功") toast = l;
    ASSERT_NE(toast, nullptr);
    const Rect f = toast->frame();
    EXPECT_DOUBLE_EQ(f.origin.y + f.size.height / 2, 284);
    // Checked on both sides of the limit: at 2.9 seconds the notice is still there, and at 3.1 it
    // is gone.
    fastForward(2.9);
    EXPECT_EQ(toast->superview(), window);
    fastForward(0.2);
    EXPECT_EQ(toast->superview(), nullptr);
    window.reset();
    drain();
}
