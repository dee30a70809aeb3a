/*
 * Checks a page that shows an icon, a text and a button chosen by a status number. The tests set
 * the screen size, then the status and message, and load the view last, since the layout is
 * computed from the screen width. Later changes go through reloadStatus or reloadStatusButtonTitle
 * on the same page, and earlier values matter there: a non-empty message wins over the texts, and
 * a button title already set stays when the status is reloaded.
 */
#include <gtest/gtest.h>
#include <px/ui/Button.h>

#include "CommonUITestSupport.h"
#include "commonui/UI/Controllers/StatusVC/QXWalletStatusViewController.h"

using namespace qxw;
using px::ui::Rect;

namespace {

class StatusPageTest : public CommonUITest {
protected:
    // Status and message go in before the view loads, so the first layout is built from them. The
    // default message is nil, which lets the status text through.
    std::shared_ptr<QXWalletStatusViewController> page(int status, const px::String& msg = px::String()) {
        auto vc = QXWalletStatusViewController::create();
        vc->setCurrentStatus(status);
        vc->setMsg(msg);
        vc->loadViewIfNeeded();
        return vc;
    }
    static px::String title(const std::shared_ptr<QXWalletStatusViewController>& vc) {
        return vc->statusBtn()->titleForState(px::ui::ControlStateNormal);
    }
};

}  // namespace

TEST_F(StatusPageTest, StatesOnAFreshPage) {
    useScreen(320, 568);
    const struct {
        int status;
        const char* text;
        const char* button;
        double iconWidth, iconHeight;
    } cases[] = {
        {0, "登录途万钱包，查看交易记录 \n途万钱包，保障您的交易信息安全", "立即登录", 138, 164},
        {6, "登录途万钱包，查看余额", "立即登录", 138, 164},
        {2, "登录途万钱包，使用付码 \n途万钱包，保障您的交易信息安全", "立即登录", 138, 164},
        {1, "你的交易记录将显示在这里", "", 71, 82},
        {7, "你的余额明细将显示在这里", "", 71, 82},
        {8, "您还没有转账记录", "", 71, 82},
        {4, "网络不给力\n请查看网络设置或稍后重试", "再试一次", 86, 64},
        {5, "", "", 138, 164},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.status);
        auto vc = page(c.status);
        EXPECT_EQ(vc->currentStatus(), c.status);
        const px::String text = vc->remindLabel()->text();
        // A nil and an empty string count as the same here, as the table writes both as "". The
        // button title is treated likewise.
        EXPECT_EQ(text.isNil() ? px::String("") : text, px::String(c.text));
        const px::String t = title(vc);
        EXPECT_EQ(t.isNil() ? px::String("") : t, px::String(c.button));
        EXPECT_EQ(vc->statusBtn()->isHidden(), px::String(c.button).isEmpty());
        // For status 4 the icon starts at x (320 - 86) / 2 = 117, the label at y 77 + 64 + 20 =
        // 161 and the button at y 161 + 40 + 48 = 249.
        EXPECT_EQ(vc->imageView()->frame(), Rect((320 - c.iconWidth) / 2, 77, c.iconWidth, c.iconHeight));
        EXPECT_EQ(vc->remindLabel()->frame(), Rect(10, 77 + c.iconHeight + 20, 300, 40));
        EXPECT_EQ(vc->statusBtn()->frame().origin.y, 77 + c.iconHeight + 20 + 40 + 48);
    }
}

TEST_F(StatusPageTest, ButtonTitleCarriesOverBetweenStates) {
    useScreen(375, 667);
    auto vc = page(0);
    // On a fresh page status 4 would title the button "再试一次" and status 1 would hide it. Here the
    // title from status 0 stays through both, and the button with it.
    vc->reloadStatus(4);
    EXPECT_EQ(title(vc), "立即登录");
    vc->reloadStatus(1);
    EXPECT_EQ(title(vc), "立即登录");
    EXPECT_FALSE(vc->statusBtn()->isHidden());
    EXPECT_EQ(vc->statusBtn()->titleForState(px::ui::ControlStateHighlighted), "立即登录");
    // The icon stays centred on the wider screen.
    EXPECT_EQ(vc->imageView()->frame(), Rect(152, 77, 71, 82));
    // 179 is 77 + 82 + 20, and 355 is the screen width less 10 on each side.
    EXPECT_EQ(vc->remindLabel()->frame(), Rect(10, 179, 355, 40));
}

TEST_F(StatusPageTest, MessageWinsOverEveryText) {
    useScreen(414, 736);
    auto vc = page(4, "自定义提示");
    EXPECT_EQ(vc->remindLabel()->text(), "自定义提示");
    vc->reloadStatus(0);
    EXPECT_EQ(vc->remindLabel()->text(), "自定义提示");
    // The message beats the text argument, but the title argument still takes effect, for the
    // normal and the highlighted state.
    vc->reloadStatusButtonTitle("别的文字", "重新加载");
    EXPECT_EQ(vc->remindLabel()->text(), "自定义提示");
    EXPECT_EQ(title(vc), "重新加载");
    EXPECT_EQ(vc->statusBtn()->titleForState(px::ui::ControlStateHighlighted), "重新加载");

    // An empty message counts as none, so the text argument gets through from here on.
    vc->setMsg("");
    const Rect before = vc->statusBtn()->frame();
    vc->reloadStatusButtonTitle("别的文字", "");
    EXPECT_EQ(vc->remindLabel()->text(), "别的文字");
    // Neither layout nor visibility change here.
    EXPECT_FALSE(vc->statusBtn()->isHidden());
    EXPECT_EQ(vc->statusBtn()->frame(), before);
}

TEST_F(StatusPageTest, StateBeforeTheViewLoadsIsShownWhenItLoads) {
    useScreen(320, 568);
    auto vc = QXWalletStatusViewController::create();
    // There are no subviews yet, so the status has to be kept and applied when the view loads.
    vc->reloadStatus(8);
    vc->loadViewIfNeeded();
    EXPECT_EQ(vc->remindLabel()->text(), "您还没有转账记录");
    EXPECT_EQ(vc->edgesForExtendedLayout(), px::ui::RectEdgeNone);
}
