#include <gtest/gtest.h>

#include <string>
#include <vector>

#include <px/testing/TestSession.h>
#include <px/ui/AlertView.h>

#include "commonlogic/Utils/UIAlertView+Block.h"

using px::ui::AlertView;
using px::ui::AlertViewRef;
namespace block = qxw::Block;

namespace {

// A delegate answering presses, the start and the end of dismissals; it notes what it hears.
class RecordingDelegate : public px::Object,
                          public px::ui::AlertViewDelegateClickedButton,
                          public px::ui::AlertViewDelegateWillDismiss,
                          public px::ui::AlertViewDelegateDidDismiss {
public:
    static std::shared_ptr<RecordingDelegate> create() {
        return std::shared_ptr<RecordingDelegate>(new RecordingDelegate());
    }
    std::vector<std::string> heard;
    void alertViewClickedButtonAtIndex(const AlertViewRef&, long i) override {
        heard.push_back("click " + std::to_string(i));
    }
    void alertViewWillDismissWithButtonIndex(const AlertViewRef&, long i) override {
        heard.push_back("will " + std::to_string(i));
    }
    void alertViewDidDismissWithButtonIndex(const AlertViewRef&, long i) override {
        heard.push_back("did " + std::to_string(i));
    }

protected:
    RecordingDelegate() = default;
};

class AlertBlockTest : public px::testing::SessionTest {
protected:
    AlertViewRef alertWith(const std::shared_ptr<RecordingDelegate>& delegate) {
        auto alert = AlertView::createWithTitleMessageDelegateCancelButtonTitleOtherButtonTitles(
            "钱包", "message", delegate, "取消", {"确定"});
        alert->show();
        return alert;
    }
    // Taps the button and lets the dismissal finish.
    void tap(const AlertViewRef& alert, long index) {
        ASSERT_TRUE(alert->tapAlertButtonAtIndex(index));
        drain();
    }
};

TEST_F(AlertBlockTest, ClickCallbackReplacesTheDelegateDismissStillReachesIt) {
    auto d = RecordingDelegate::create();
    auto alert = alertWith(d);
    std::vector<long> clicks;
    block::setClickAction(alert, [&](long i) { clicks.push_back(i); });
    EXPECT_EQ(alert->delegate(), qxw::QXWTUIAlertShareDelegate::shareDelegate());
    EXPECT_EQ(block::originDelegate(alert), d);
    tap(alert, 1);
    EXPECT_EQ(clicks, std::vector<long>{1});
    // Only the end of the dismissal is passed on; the shared delegate answers nothing else.
    EXPECT_EQ(d->heard, std::vector<std::string>{"did 1"});
}

TEST_F(AlertBlockTest, DismissCallbackWithoutClickCallbackForwardsThePress) {
    auto d = RecordingDelegate::create();
    auto alert = alertWith(d);
    std::vector<long> dismissed;
    block::setDismissAction(alert, [&](long i) { dismissed.push_back(i); });
    tap(alert, 0);
    EXPECT_EQ(d->heard, std::vector<std::string>{"click 0"});
    EXPECT_EQ(dismissed, std::vector<long>{0});
}

TEST_F(AlertBlockTest, SecondCallbackKeepsTheFirstRememberedDelegate) {
    auto d = RecordingDelegate::create();
    auto alert = alertWith(d);
    block::setClickAction(alert, [](long) {});
    block::setDismissAction(alert, [](long) {});
    EXPECT_EQ(block::originDelegate(alert), d);
    EXPECT_TRUE(block::clickAction(alert));
    EXPECT_TRUE(block::dismissAction(alert));
    // An alert without a delegate: nothing is remembered and presses run the callback only.
    auto bare = alertWith(nullptr);
    int runs = 0;
    block::setClickAction(bare, [&](long) { ++runs; });
    EXPECT_FALSE(block::originDelegate(bare));
    EXPECT_FALSE(block::dismissAction(bare));
    tap(bare, 0);
    EXPECT_EQ(runs, 1);
    // Nil alerts are ignored.
    block::setClickAction(nullptr, [](long) {});
    EXPECT_FALSE(block::clickAction(nullptr));
}

TEST_F(AlertBlockTest, CallbacksGoWithTheirAlert) {
    std::weak_ptr<int> watched;
    {
        auto token = std::make_shared<int>(0);
        watched = token;
        auto alert = alertWith(nullptr);
        block::setClickAction(alert, [token](long) {});
        tap(alert, 0);
    }
    // Another alert's callback clears the values of alerts that are gone.
    auto other = alertWith(nullptr);
    block::setClickAction(other, [](long) {});
    EXPECT_TRUE(watched.expired());
}

}  // namespace
