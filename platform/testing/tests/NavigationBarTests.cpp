// The navigation bar shows the top controller's item as views that the UI driver finds, prints
// and taps. Frames follow the fixed text metrics: a wide character is 1 em, any other 0.5 em;
// bar buttons use system 15 with 8 points of room on each side (at least 44 wide), the title
// bold 17, 8 points from each edge and between items.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include <px/testing/TestSession.h>
#include <px/testing/UiDriver.h>
#include <px/ui/BarButtonItem.h>
#include <px/ui/Button.h>
#include <px/ui/Label.h>
#include <px/ui/NavigationController.h>
#include <px/ui/Window.h>

using namespace px;
using namespace px::ui;
using px::testing::UiDriver;

namespace {

class NavigationBarTest : public px::testing::SessionTest {
protected:
    void SetUp() override {
        SessionTest::SetUp();
        root = ViewController::create();
        root->setTitle("首页");
        nav = NavigationController::createWithRootViewController(root);
        window = Window::create();
        window->setRootViewController(nav);
        window->makeKeyAndVisible();
        drain();
    }
    void TearDown() override {
        window->setRootViewController(nullptr);
        window->setHidden(true);
        window.reset();
        nav.reset();
        root.reset();
        drain();
        SessionTest::TearDown();
    }
    bool settle() {
        return runUntil([&] { return !nav->isTransitioning(); });
    }
    std::string barText() {
        std::string screen = UiDriver::screenText().utf8();
        auto at = screen.find("    UINavigationBar");
        return at == std::string::npos ? std::string() : screen.substr(at);
    }
    BarButtonItemRef item(const String& title, int& presses) {
        return BarButtonItem::createWithTitleStyleTargetAction(
            title, BarButtonItemStyle::Plain, std::weak_ptr<Object>(), [&presses](const ObjectRef&) { ++presses; });
    }
    ViewControllerRef root;
    NavigationControllerRef nav;
    WindowRef window;
};

TEST_F(NavigationBarTest, BarButtonsAreButtonsThatPressTheirItems) {
    int done = 0, removed = 0;
    auto remove = item("删除", removed);
    remove->setEnabled(false);
    root->navigationItem()->setRightBarButtonItems({item("完成", done), remove});
    // "完成" is 30 points of text in a 46-point button at the right edge, "删除" next to it.
    EXPECT_EQ(barText(),
              "    UINavigationBar (0 20; 375 44)\n"
              "      UINavigationButton (321 0; 46 44) \"完成\"\n"
              "      UINavigationButton (267 0; 46 44) \"删除\" [disabled]\n"
              "      UILabel (170.5 0; 34 44) \"首页\"\n");
    EXPECT_TRUE(UiDriver::tapButton("完成"));
    EXPECT_EQ(done, 1);
    UiDriver::tapButton("删除");
    EXPECT_EQ(removed, 0);
    // Enabling the item shows at once, and its button presses it then.
    root->navigationItem()->rightBarButtonItems()[1]->setEnabled(true);
    EXPECT_TRUE(UiDriver::tapButton("删除"));
    EXPECT_EQ(removed, 1);
    // No root has a back button.
    EXPECT_EQ(UiDriver::findByClassName("UINavigationBackButton"), nullptr);
}

TEST_F(NavigationBarTest, TheBackButtonNamesTheScreenUnderAndPopsTheTop) {
    auto detail = ViewController::create();
    detail->setTitle("详情");
    nav->pushViewControllerAnimated(detail, true);
    ASSERT_TRUE(settle());
    EXPECT_EQ(barText(),
              "    UINavigationBar (0 20; 375 44)\n"
              "      UINavigationBackButton (8 0; 54 44) \"首页\"\n"
              "      UILabel (170.5 0; 34 44) \"详情\"\n");
    ASSERT_TRUE(UiDriver::tap(UiDriver::findByClassName("UINavigationBackButton")));
    ASSERT_TRUE(settle());
    EXPECT_EQ(nav->viewControllers(), std::vector<ViewControllerRef>{root});
    EXPECT_EQ(barText(),
              "    UINavigationBar (0 20; 375 44)\n"
              "      UILabel (170.5 0; 34 44) \"首页\"\n");

    // The lower item's back item names the button; without any title it is "Back" (4 characters
    // of 7.5 points and the arrow's room: 54).
    root->navigationItem()->setBackBarButtonItem(
        BarButtonItem::createWithTitleStyleTargetAction("返回", BarButtonItemStyle::Plain, {}, nullptr));
    nav->pushViewControllerAnimated(detail, false);
    ASSERT_TRUE(settle());
    EXPECT_TRUE(UiDriver::tapButton("返回"));
    ASSERT_TRUE(settle());
    root->navigationItem()->setBackBarButtonItem(nullptr);
    root->setTitle(String());
    nav->pushViewControllerAnimated(detail, false);
    ASSERT_TRUE(settle());
    auto back = std::dynamic_pointer_cast<Button>(UiDriver::findByClassName("UINavigationBackButton"));
    ASSERT_NE(back, nullptr);
    EXPECT_EQ(back->currentTitle(), String("Back"));
    EXPECT_EQ(back->frame(), Rect(8, 0, 54, 44));

    // A top item that hides it, or has left items of its own, shows no back button.
    detail->navigationItem()->setHidesBackButton(true);
    EXPECT_EQ(UiDriver::findByClassName("UINavigationBackButton"), nullptr);
    detail->navigationItem()->setHidesBackButton(false);
    int closes = 0;
    detail->navigationItem()->setLeftBarButtonItem(item("关闭", closes));
    EXPECT_EQ(UiDriver::findByClassName("UINavigationBackButton"), nullptr);
    EXPECT_TRUE(UiDriver::tapButton("关闭"));
    EXPECT_EQ(closes, 1);
    EXPECT_EQ(nav->viewControllers().size(), 2u);
}

TEST_F(NavigationBarTest, CustomViewsAndTheTitleViewShowInTheBar) {
    auto screen = ViewController::create();
    screen->setTitle("隐藏的标题");
    // A title view replaces the title; it keeps its own size and is centred.
    auto titleView = View::createWithFrame(Rect(0, 0, 200, 44));
    auto titleLabel = Label::createWithFrame(Rect(0, 0, 200, 44));
    titleLabel->setText("更新卡信息");
    titleView->addSubview(titleLabel);
    screen->navigationItem()->setTitleView(titleView);
    // A custom back button after a fixed space of -10 (it moves the button left).
    int goBacks = 0;
    auto custom = Button::buttonWithType(ButtonType::Custom);
    custom->setFrame(Rect(0, 0, 32, 44));
    custom->setTitleForState("<", ControlStateNormal);
    custom->addAction([&](const ObjectRef&, const EventRef&) { ++goBacks; }, ControlEventTouchUpInside);
    auto space = BarButtonItem::createWithBarButtonSystemItemTargetAction(BarButtonSystemItem::FixedSpace, {}, nullptr);
    space->setWidth(-10);
    screen->navigationItem()->setLeftBarButtonItems({space, BarButtonItem::createWithCustomView(custom)});
    nav->pushViewControllerAnimated(screen, false);
    ASSERT_TRUE(settle());
    EXPECT_EQ(barText(),
              "    UINavigationBar (0 20; 375 44)\n"
              "      UINavigationItemView (-2 0; 32 44)\n"
              "        UIButton (0 0; 32 44) \"<\"\n"
              "      UINavigationItemView (87.5 0; 200 44)\n"
              "        UIView (0 0; 200 44)\n"
              "          UILabel (0 0; 200 44) \"更新卡信息\"\n");
    EXPECT_EQ(UiDriver::findByText("隐藏的标题"), nullptr);
    EXPECT_NE(UiDriver::findByText("更新卡信息"), nullptr);
    EXPECT_TRUE(UiDriver::tapButton("<"));
    EXPECT_EQ(goBacks, 1);

    // Changes of the shown item show at once; the custom view keeps its own frame.
    screen->navigationItem()->setTitleView(nullptr);
    screen->navigationItem()->setLeftBarButtonItems({});
    EXPECT_EQ(barText(),
              "    UINavigationBar (0 20; 375 44)\n"
              "      UINavigationBackButton (8 0; 54 44) \"首页\"\n"
              // 5 wide characters of bold 17
              "      UILabel (145 0; 85 44) \"隐藏的标题\"\n");
    EXPECT_EQ(custom->frame(), Rect(0, 0, 32, 44));
    EXPECT_EQ(custom->superview(), nullptr);
}

}  // namespace
