#include <gtest/gtest.h>

#include <string>
#include <vector>

#include <px/dispatch/Queue.h>
#include <px/dispatch/RunLoop.h>
#include <px/testing/TestSession.h>
#include <px/testing/UiDriver.h>
#include <px/ui/ActionSheet.h>
#include <px/ui/AlertController.h>
#include <px/ui/AlertView.h>
#include <px/ui/Button.h>
#include <px/ui/Label.h>
#include <px/ui/NavigationController.h>
#include <px/ui/Switch.h>
#include <px/ui/TextField.h>
#include <px/ui/Window.h>

using namespace px;
using namespace px::ui;
using px::testing::UiDriver;

namespace {

class UiDriverTest : public px::testing::SessionTest {
protected:
    void SetUp() override {
        SessionTest::SetUp();
        win = Window::createWithFrame(Rect(0, 0, 320, 480));
        win->makeKeyAndVisible();
    }
    void TearDown() override {
        win->setRootViewController(nullptr);
        win->setHidden(true);
        win.reset();
        drain();
        SessionTest::TearDown();
    }
    LabelRef label(const String& text, const Rect& frame, const ViewRef& parent) {
        auto l = Label::createWithFrame(frame);
        l->setText(text);
        parent->addSubview(l);
        return l;
    }
    ButtonRef button(const String& title, const Rect& frame, const ViewRef& parent, int* taps) {
        auto b = Button::buttonWithType(ButtonType::System);
        b->setFrame(frame);
        b->setTitleForState(title, ControlStateNormal);
        b->addAction([taps](const ObjectRef&, const EventRef&) { ++*taps; }, ControlEventTouchUpInside);
        parent->addSubview(b);
        return b;
    }
    WindowRef win;
};

TEST_F(UiDriverTest, FindsByTextTagClassAndLabelFrontMostFirst) {
    auto back = label("同名", Rect(0, 0, 100, 20), win);
    auto box = View::createWithFrame(Rect(0, 100, 320, 100));
    win->addSubview(box);
    auto inner = label("同名", Rect(0, 0, 100, 20), box);
    inner->setTag(7);
    box->setTag(7);
    int taps = 0;
    auto b = button("提交", Rect(10, 300, 100, 40), win, &taps);
    b->setTitleForState("已选", ControlStateSelected);
    b->setAccessibilityLabel("submit");
    auto field = TextField::createWithFrame(Rect(10, 350, 200, 30));
    field->setPlaceholder("手机号");
    win->addSubview(field);
    auto pin = TextField::createWithFrame(Rect(10, 390, 200, 30));
    pin->setSecureTextEntry(true);
    pin->setText("123456");
    win->addSubview(pin);

    // Later siblings first, and a subview before its superview.
    auto all = UiDriver::findAllByText("同名");
    ASSERT_EQ(all.size(), 2u);
    EXPECT_EQ(all[0], inner);
    EXPECT_EQ(all[1], back);
    EXPECT_EQ(UiDriver::findByTag(7), inner);
    EXPECT_EQ(UiDriver::findByClassName("UIButton"), b);
    EXPECT_EQ(UiDriver::findAllByClassName("UILabel").size(), 2u);
    EXPECT_EQ(UiDriver::findByAccessibilityLabel("submit"), b);
    EXPECT_EQ(UiDriver::findByText("手机号"), field);
    // A secure field never answers to its text.
    EXPECT_EQ(UiDriver::findByText("123456"), nullptr);
    EXPECT_TRUE(UiDriver::textOf(pin).isNil());

    // A button answers to its current title only.
    b->setSelected(true);
    EXPECT_EQ(UiDriver::findByText("提交"), nullptr);
    EXPECT_EQ(UiDriver::findByTextAs<Button>("已选"), b);

    // Hidden views and what they hold are not on screen; nil text never matches "".
    box->setHidden(true);
    EXPECT_EQ(UiDriver::findAllByText("同名"), std::vector<ViewRef>{back});
    EXPECT_EQ(UiDriver::findByTag(7), nullptr);
    back->setAlpha(0);
    EXPECT_EQ(UiDriver::findByText("同名"), nullptr);
    label(String(), Rect(0, 0, 1, 1), win);
    EXPECT_EQ(UiDriver::findByClassName("UILabel")->tag(), 0);
    EXPECT_TRUE(UiDriver::findAllByText("").empty());
}

TEST_F(UiDriverTest, TapsGoThroughHitTesting) {
    int taps = 0;
    auto b = button("确定", Rect(10, 10, 100, 40), win, &taps);
    EXPECT_TRUE(UiDriver::tapButton("确定"));
    EXPECT_EQ(taps, 1);

    // User interaction off: the touch passes to the window under it (nothing
    // in front took it), the button gets nothing.
    b->setUserInteractionEnabled(false);
    EXPECT_TRUE(UiDriver::tap(b));
    EXPECT_EQ(taps, 1);
    b->setUserInteractionEnabled(true);

    // Disabled: the control gets the touch but sends no action.
    b->setEnabled(false);
    UiDriver::tap(b);
    EXPECT_EQ(taps, 1);
    b->setEnabled(true);

    // A full-window view in front takes every touch.
    auto blocker = View::createWithFrame(win->bounds());
    win->addSubview(blocker);
    EXPECT_FALSE(UiDriver::tap(b));
    EXPECT_EQ(taps, 1);
    // ... unless it lets touches through.
    blocker->setUserInteractionEnabled(false);
    EXPECT_TRUE(UiDriver::tap(b));
    EXPECT_EQ(taps, 2);
    blocker->removeFromSuperview();

    // Hidden: not found, and a tap on it lands elsewhere.
    b->setHidden(true);
    EXPECT_FALSE(UiDriver::tapButton("确定"));
    EXPECT_FALSE(UiDriver::tap(b));
    EXPECT_EQ(taps, 2);
    b->setHidden(false);

    // A view out of any window cannot be tapped; a subview inside counts as a hit.
    auto loose = Button::buttonWithType(ButtonType::System);
    EXPECT_FALSE(UiDriver::tap(loose));
    auto holder = View::createWithFrame(Rect(0, 200, 100, 100));
    win->addSubview(holder);
    auto child = View::createWithFrame(Rect(25, 25, 50, 50));
    holder->addSubview(child);
    EXPECT_TRUE(UiDriver::tap(holder));
    EXPECT_FALSE(UiDriver::tap(nullptr));
    // A label's touch goes to the control that holds it.
    auto inButton = Button::buttonWithType(ButtonType::Custom);
    inButton->setFrame(Rect(150, 200, 100, 40));
    inButton->addAction([&taps](const ObjectRef&, const EventRef&) { taps += 10; }, ControlEventTouchUpInside);
    win->addSubview(inButton);
    label("内部", Rect(0, 0, 100, 40), inButton);
    EXPECT_TRUE(UiDriver::tapText("内部"));
    EXPECT_EQ(taps, 12);
}

class DigitsOnly : public Object, public TextFieldDelegateShouldChangeCharacters {
public:
    std::vector<std::string> asked;
    bool textFieldShouldChangeCharactersInRangeReplacementString(const TextFieldRef&, Range r,
                                                                 const String& s) override {
        asked.push_back(std::to_string(r.location) + "," + std::to_string(r.length) + ":" + s.utf8());
        for (char c : s.utf8())
            if (c < '0' || c > '9') return false;
        return true;
    }
};

TEST_F(UiDriverTest, TypesAndDeletesThroughTheKeyboardPath) {
    auto field = TextField::createWithFrame(Rect(10, 10, 200, 30));
    win->addSubview(field);
    auto d = std::make_shared<DigitsOnly>();
    field->setDelegate(d);
    std::vector<std::string> events;
    field->addAction([&](const ObjectRef&, const EventRef&) { events.push_back(field->text().utf8()); },
                     ControlEventEditingChanged);

    EXPECT_FALSE(UiDriver::typeText("1"));  // nothing is first responder yet
    ASSERT_TRUE(UiDriver::typeTextInto(field, "1a2"));
    EXPECT_TRUE(field->isFirstResponder());
    EXPECT_EQ(field->text(), String("12"));
    // One question per character, at the caret.
    EXPECT_EQ(d->asked, (std::vector<std::string>{"0,0:1", "1,0:a", "1,0:2"}));
    EXPECT_EQ(events, (std::vector<std::string>{"1", "12"}));

    EXPECT_TRUE(UiDriver::typeText("3"));
    EXPECT_TRUE(UiDriver::deleteBackward(2));
    EXPECT_EQ(field->text(), String("1"));
    EXPECT_EQ(d->asked.back(), "1,1:");
    EXPECT_EQ(UiDriver::firstResponder(), field);

    // A disabled field does not become first responder, so nothing is typed.
    auto other = TextField::createWithFrame(Rect(10, 50, 200, 30));
    other->setEnabled(false);
    win->addSubview(other);
    EXPECT_FALSE(UiDriver::typeTextInto(other, "9"));
    EXPECT_TRUE(other->text().length() == 0);
    EXPECT_EQ(field->text(), String("1"));
}

// A field's own keyboard (a number pad as its input view) shows in the keyboard window over the
// screen: printed with the screen, its keys found and tapped there; it goes with the focus.
TEST_F(UiDriverTest, AnInputViewShowsInTheKeyboardWindow) {
    auto field = TextField::createWithFrame(Rect(10, 10, 200, 30));
    field->setSecureTextEntry(true);
    win->addSubview(field);
    auto pad = View::createWithFrame(Rect(0, 0, 100, 220));
    for (int digit = 1; digit <= 2; ++digit) {
        auto key = Button::createWithFrame(Rect(10 + 60 * (digit - 1), 10, 50, 40));
        key->setTitleForState(String(std::to_string(digit)), ControlStateNormal);
        key->addAction(
            [field, digit](const ObjectRef&, const EventRef&) { field->insertText(String(std::to_string(digit))); },
            ControlEventTouchUpInside);
        pad->addSubview(key);
    }
    field->setInputView(pad);
    ASSERT_TRUE(field->becomeFirstResponder());

    // The keyboard's frame at the bottom of the 375 x 667 screen; the pad as wide as the screen.
    String screen = UiDriver::screenText();
    EXPECT_NE(screen.utf8().find("UIKeyboardWindow (0 447; 375 220)\n"
                                 "  UIView (0 0; 375 220)\n"
                                 "    UIButton (10 10; 50 40) \"1\"\n"
                                 "    UIButton (70 10; 50 40) \"2\"\n"),
              std::string::npos)
        << screen;
    // The screen's window stays key and first in the print.
    EXPECT_EQ(screen.utf8().rfind("UIWindow (0 0; 320 480) [key]", 0), 0u) << screen;
    EXPECT_TRUE(UiDriver::tapButton("2"));
    EXPECT_TRUE(UiDriver::tapButton("1"));
    EXPECT_EQ(field->text(), String("21"));
    EXPECT_EQ(UiDriver::firstResponder(), field);

    ASSERT_TRUE(field->resignFirstResponder());
    EXPECT_EQ(UiDriver::findByText("1"), nullptr);
    EXPECT_EQ(UiDriver::screenText().utf8().find("UIKeyboardWindow"), std::string::npos);
    EXPECT_EQ(pad->superview(), nullptr);
}

class AlertLog : public Object, public AlertViewDelegateClickedButton, public ActionSheetDelegateClickedButton {
public:
    std::vector<long> clicked;
    void alertViewClickedButtonAtIndex(const AlertViewRef&, long i) override { clicked.push_back(i); }
    void actionSheetClickedButtonAtIndex(const ActionSheetRef&, long i) override { clicked.push_back(100 + i); }
};

TEST_F(UiDriverTest, AnswersAlertsAndSheetsAndBlocksTapsMeanwhile) {
    int taps = 0;
    button("下一步", Rect(10, 10, 100, 40), win, &taps);
    auto d = std::make_shared<AlertLog>();
    auto a = AlertView::createWithTitleMessageDelegateCancelButtonTitleOtherButtonTitles("提示", "确认支付？", d,
                                                                                         "取消", {"确定", "更多"});
    EXPECT_FALSE(UiDriver::isAlertShown());
    EXPECT_FALSE(UiDriver::answerAlert("确定"));
    a->show();
    ASSERT_TRUE(UiDriver::isAlertShown());
    EXPECT_EQ(UiDriver::alertTitle(), String("提示"));
    EXPECT_EQ(UiDriver::alertMessage(), String("确认支付？"));
    EXPECT_EQ(UiDriver::alertButtonTitles(), (std::vector<String>{"取消", "确定", "更多"}));
    // The alert covers the screen: taps do not reach what is under it.
    EXPECT_FALSE(UiDriver::tapButton("下一步"));
    EXPECT_EQ(taps, 0);
    EXPECT_TRUE(UiDriver::runUntilVisible("更多", 1));
    EXPECT_FALSE(UiDriver::answerAlert("没有"));
    EXPECT_TRUE(UiDriver::answerAlert("确定"));
    EXPECT_EQ(d->clicked, std::vector<long>{1});
    EXPECT_FALSE(UiDriver::isAlertShown());
    EXPECT_TRUE(UiDriver::tapButton("下一步"));
    EXPECT_EQ(taps, 1);

    auto sheet = ActionSheet::createWithTitleDelegateCancelButtonTitleDestructiveButtonTitleOtherButtonTitles(
        "选择", d, "取消", "删除", {"拍照", "相册"});
    sheet->showInView(win);
    EXPECT_EQ(UiDriver::alertButtonTitles(), (std::vector<String>{"删除", "拍照", "相册", "取消"}));
    EXPECT_FALSE(UiDriver::answerAlertAtIndex(4));
    EXPECT_TRUE(UiDriver::answerAlertAtIndex(3));
    EXPECT_EQ(d->clicked, (std::vector<long>{1, 103}));
    drain();
}

class Titled : public ViewController {
public:
    String className() const override { return "TitledController"; }
};

TEST_F(UiDriverTest, ReadsTheNavigationStackAndThePresentedController) {
    auto root = ViewController::createAs<Titled>();
    root->setTitle("首页");
    label("首页内容", Rect(0, 100, 200, 20), root->view());
    auto nav = NavigationController::createWithRootViewController(root);
    win->setRootViewController(nav);
    drain();
    EXPECT_EQ(UiDriver::navigationController(), nav);
    EXPECT_EQ(UiDriver::presentedController(), nullptr);
    auto detail = ViewController::create();
    detail->setTitle("detail");
    detail->navigationItem()->setTitle("详情");  // the bar's title wins
    nav->pushViewControllerAnimated(detail, true);
    EXPECT_TRUE(runUntil([&] { return !nav->isTransitioning(); }));
    EXPECT_EQ(UiDriver::navigationTitles(), (std::vector<String>{"首页", "详情"}));
    EXPECT_EQ(UiDriver::navigationClasses(), (std::vector<String>{"TitledController", "UIViewController"}));

    // A full-screen presentation covers the navigation controller's screen.
    auto modal = ViewController::create();
    label("弹出页", Rect(0, 100, 200, 20), modal->view());
    nav->presentViewControllerAnimatedCompletion(modal, false, nullptr);
    drain();
    EXPECT_EQ(UiDriver::presentedController(), modal);
    EXPECT_EQ(UiDriver::frontController(), modal);
    EXPECT_NE(UiDriver::findByText("弹出页"), nullptr);
    EXPECT_EQ(UiDriver::findByClassName("UINavigationBar"), nullptr);
    // A navigation controller presented on top becomes the front one.
    auto nav2 = NavigationController::createWithRootViewController(ViewController::create());
    nav2->topViewController()->setTitle("登录");
    modal->presentViewControllerAnimatedCompletion(nav2, false, nullptr);
    drain();
    EXPECT_EQ(UiDriver::navigationTitles(), std::vector<String>{"登录"});
    modal->dismissViewControllerAnimatedCompletion(false, nullptr);
    drain();
    nav->dismissViewControllerAnimatedCompletion(false, nullptr);
    drain();
    EXPECT_EQ(UiDriver::presentedController(), nullptr);
    EXPECT_EQ(UiDriver::navigationTitles(), (std::vector<String>{"首页", "详情"}));
    EXPECT_NE(UiDriver::findByClassName("UINavigationBar"), nullptr);
}

TEST_F(UiDriverTest, PrintsTheScreen) {
    auto l = label("余额 8.00", Rect(10, 10, 100, 20), win);
    auto hiddenBox = View::createWithFrame(Rect(0, 0, 10, 10));
    label("看不见", Rect(0, 0, 10, 10), hiddenBox);
    hiddenBox->setHidden(true);
    win->addSubview(hiddenBox);
    int taps = 0;
    auto b = button("支付", Rect(10, 40, 100.5, 40), win, &taps);
    b->setEnabled(false);
    auto sw = Switch::createWithFrame(Rect(10, 90, 0, 0));
    sw->setOn(true);
    win->addSubview(sw);
    auto pin = TextField::createWithFrame(Rect(10, 130, 200, 30));
    pin->setPlaceholder("密码");
    pin->setSecureTextEntry(true);
    pin->setTag(3);
    win->addSubview(pin);
    UiDriver::typeTextInto(pin, "1234");
    auto a = AlertView::createWithTitleMessageDelegateCancelButtonTitleOtherButtonTitles("提示", "余额不足", {}, "取消",
                                                                                         {"充值"});
    a->show();
    std::string text = UiDriver::screenText().utf8();
    // The button's title label is one of its subviews.
    EXPECT_EQ(text.substr(0, text.find("  UIButton")),
              "UIWindow (0 0; 320 480) [key]\n"
              "  UILabel (10 10; 100 20) \"余额 8.00\"\n");
    EXPECT_NE(text.find("  UIButton (10 40; 100.5 40) \"支付\" [disabled]\n"), std::string::npos) << text;
    EXPECT_NE(text.find("  UISwitch (10 90; 51 31) [on]\n"), std::string::npos) << text;
    EXPECT_NE(text.find("  UITextField (10 130; 200 30) tag=3 text=\"••••\" placeholder=\"密码\" [first-responder]\n"),
              std::string::npos)
        << text;
    EXPECT_EQ(text.find("1234"), std::string::npos);
    EXPECT_EQ(text.find("看不见"), std::string::npos);
    EXPECT_NE(text.find("UIAlertView title=\"提示\" message=\"余额不足\"\n  [0] \"取消\"\n  [1] \"充值\"\n"),
              std::string::npos)
        << text;
    UiDriver::answerAlert("取消");
    drain();
    EXPECT_EQ(UiDriver::screenText().utf8().find("UIAlertView"), std::string::npos);
    (void)l;
}

TEST_F(UiDriverTest, RunUntilVisibleFollowsTheClock) {
    auto l = label(String(), Rect(0, 0, 100, 20), win);
    px::dispatch::Queue::main()->after(30, [l] { l->setText("完成"); });
    EXPECT_FALSE(UiDriver::runUntilVisible("完成", 10));
    EXPECT_TRUE(UiDriver::runUntilVisible("完成", 30));
    l->setHidden(true);
    EXPECT_FALSE(UiDriver::runUntilVisible("完成", 1));
}

// What the demo host prints at start (the same lines as in the host): a
// window with a root navigation controller and a status screen.
TEST_F(UiDriverTest, DemoHostStatusScreen) {
    auto status = ViewController::create();
    status->setTitle("Demo Host");
    auto line = Label::createWithFrame(Rect(20, 80, 335, 20));
    line->setText("sandbox server: ready");
    status->view()->addSubview(line);
    auto window = Window::create();
    window->setRootViewController(NavigationController::createWithRootViewController(status));
    window->makeKeyAndVisible();
    px::dispatch::RunLoop::drain();
    EXPECT_EQ(UiDriver::screenText(), String("UIWindow (0 0; 375 667) [key]\n"
                                             "  UIView (0 0; 375 667)\n"
                                             "    UIView (0 0; 375 667)\n"
                                             "      UILabel (20 80; 335 20) \"sandbox server: ready\"\n"
                                             "    UINavigationBar (0 20; 375 44)\n"
                                             // 9 characters of bold 17 (76.5 points, whole points up), centred on 375
                                             "      UILabel (149 0; 77 44) \"Demo Host\"\n"));
    EXPECT_EQ(UiDriver::navigationTitles(), std::vector<String>{"Demo Host"});
    window->setRootViewController(nullptr);
    window->setHidden(true);
}

}  // namespace
