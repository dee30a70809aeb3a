#include <filesystem>
#include <fstream>
#include <memory>
#include <vector>

#include <gtest/gtest.h>
#include <px/base/Format.h>
#include <sandbox/LoopbackServer.h>
#include <px/testing/UiDriver.h>
#include <px/ui/Bitmap.h>
#include <px/ui/Window.h>

#include "CommonUITestSupport.h"
#include "commonui/UI/Views/QXPopoverView/QXPopoverCell.h"
#include "commonui/UI/Views/QXPopoverView/QXPopoverView.h"
#include "commonui/UI/Views/QXWalletNoticeView/QXWalletNoticeView.h"
#include "commonui/UI/Views/QXWalletPrivacySecurityRemindView/QXWalletPrivacySecurityRemindView.h"
#include "commonui/Utils/TulvanWalletCommonUIConstant.h"

using namespace qxw;
using namespace px::ui;

namespace {

class KitViewTest : public CommonUIWindowTest {
protected:
    // A red square picture of the resource bundle.
    static void putBundleImage(const std::string& file, int pixels = 6) {
        ::putBundleImage(file, Color::redColor(), Size(pixels, pixels));
    }
};

// A delegate that answers every question, counting them.
class MenuDelegate : public px::Object,
                     public QXPopoverViewDelegate_numberOfRowsInPopoverView,
                     public QXPopoverViewDelegate_popoverViewCellInfoForRowAtIndex,
                     public QXPopoverViewDelegate_popoverViewDidSelectRowAtIndex {
public:
    long rows = 3;
    int countQuestions = 0;
    std::vector<long> infoRows, selected;
    std::vector<QXPopoverCellInfoRef> infos;  // by row; missing rows get a made-up one
    long numberOfRowsInPopoverView(const QXPopoverViewRef&) override {
        ++countQuestions;
        return rows;
    }
    QXPopoverCellInfoRef popoverViewCellInfoForRowAtIndex(const QXPopoverViewRef&, long index) override {
        infoRows.push_back(index);
        if (static_cast<std::size_t>(index) < infos.size()) return infos[static_cast<std::size_t>(index)];
        return QXPopoverCellInfo::create(px::format("row %ld", index), "menu_icon");
    }
    void popoverViewDidSelectRowAtIndex(const QXPopoverViewRef&, long index) override { selected.push_back(index); }
};

// A delegate that only tells the row count.
class CountOnlyDelegate : public px::Object, public QXPopoverViewDelegate_numberOfRowsInPopoverView {
public:
    long numberOfRowsInPopoverView(const QXPopoverViewRef&) override { return 2; }
};

class PopoverTest : public KitViewTest {
protected:
    QXPopoverViewRef menu(unsigned long style = 0) {
        auto popover = QXPopoverView::createWithFrameStyle(Rect(200, 64, 120, 100), style);
        delegate = std::make_shared<MenuDelegate>();
        popover->setDelegate(delegate);
        window->addSubview(popover);
        return popover;
    }
    static QXPopoverCellRef cellAt(const QXPopoverViewRef& popover, long row) {
        popover->window()->layoutIfNeeded();
        return std::dynamic_pointer_cast<QXPopoverCell>(
            popover->tableView()->cellForRowAtIndexPath(IndexPath::indexPathForRowInSection(row, 0)));
    }
    std::shared_ptr<MenuDelegate> delegate;
};

}  // namespace

TEST_F(PopoverTest, ConstructionKeepsTheTopRightCornerAndBuildsTheBubble) {
    putBundleImage("tulvan_wallet_home_navigation_icon_droplist@3x.png", 30);
    auto popover = QXPopoverView::createWithFrame(Rect(200, 64, 120, 100));
    EXPECT_TRUE(popover->isHidden());
    EXPECT_EQ(popover->viewStyle(), 0u);
    EXPECT_EQ(popover->layer()->anchorPoint(), Point(1, 0));
    EXPECT_EQ(popover->layer()->position(), Point(320, 64));
    EXPECT_EQ(popover->frame(), Rect(200, 64, 120, 100));
    ASSERT_TRUE(popover->backgroundImage());
    EXPECT_EQ(popover->backgroundImage()->capInsets(), EdgeInsets(4, 10, 16, 10));
    EXPECT_EQ(popover->backgroundImageView()->frame(), Rect(0, 0, 120, 100));
    EXPECT_EQ(popover->tableView()->frame(), Rect(4, 2, 112, 92));
    EXPECT_TRUE(same(popover->tableView()->separatorColor(),
                     Color::colorWithRedGreenBlueAlpha(234 / 255.0, 234 / 255.0, 234 / 255.0, 1)));
    EXPECT_FALSE(popover->tableView()->showsVerticalScrollIndicator());
    EXPECT_EQ(QXPopoverView::createWithStyle(1)->frame(), Rect());
    EXPECT_EQ(QXPopoverView::createWithStyle(1)->viewStyle(), 1u);
    // Without the bundle picture the bubble stays empty.
    removeBundleImage("tulvan_wallet_home_navigation_icon_droplist@3x.png");
    EXPECT_EQ(QXPopoverView::createWithFrame(Rect(0, 0, 10, 10))->backgroundImageView()->image(), nullptr);
}

TEST_F(PopoverTest, HeightFollowsTheRowsUpToFourAndScrollsFromFive) {
    const struct {
        long rows;
        double height;
        bool scrolls;
    } cases[] = {{0, 8, false}, {1, 53, false}, {3, 143, false}, {4, 188, false}, {5, 188, true}, {7, 188, true}};
    auto popover = menu();
    for (const auto& c : cases) {
        SCOPED_TRACE(c.rows);
        delegate->rows = c.rows;
        delegate->infoRows.clear();
        popover->reloadData();
        EXPECT_EQ(popover->frame(), Rect(200, 64, 120, c.height));
        EXPECT_EQ(popover->tableView()->frame().height(), c.height - 8);
        EXPECT_EQ(popover->tableView()->isScrollEnabled(), c.scrolls);
        EXPECT_EQ(popover->items().size(), static_cast<std::size_t>(c.rows));
        EXPECT_EQ(popover->tableView()->numberOfRowsInSection(0), c.rows);
        std::vector<long> expected;
        for (long i = 0; i < c.rows; ++i) expected.push_back(i);
        EXPECT_EQ(delegate->infoRows, expected);
    }
}

TEST_F(PopoverTest, DelegatesThatAnswerLessGiveEmptyOrShortMenus) {
    auto popover = QXPopoverView::createWithFrame(Rect(200, 64, 120, 100));
    popover->reloadData();  // no delegate
    EXPECT_EQ(popover->frame().height(), 8);
    auto countOnly = std::make_shared<CountOnlyDelegate>();
    popover->setDelegate(countOnly);
    popover->reloadData();
    EXPECT_EQ(popover->frame().height(), 98);  // two rows' height, but no row infos
    EXPECT_TRUE(popover->items().empty());
    EXPECT_EQ(popover->tableView()->numberOfRowsInSection(0), 0);

    // A row the delegate has no info for stays as an empty row in its place.
    auto withGap = menu();
    delegate->infos = {QXPopoverCellInfo::create("a", "menu_icon"), nullptr,
                       QXPopoverCellInfo::create("c", "menu_icon")};
    withGap->reloadData();
    ASSERT_EQ(withGap->items().size(), 3u);
    EXPECT_TRUE(withGap->items()[1]->titleName.isNil());
    EXPECT_EQ(withGap->items()[2]->titleName, "c");
}

TEST_F(PopoverTest, ShowingTwiceAnimatesOnceAndReloadsTwiceHidingRemovesIt) {
    auto popover = menu();
    auto cover = View::createWithFrame(Rect(0, 0, 320, 480));
    window->addSubview(cover);  // in front of the popover
    popover->showWithAnimationDuartion(0.3);
    EXPECT_FALSE(popover->isHidden());
    EXPECT_EQ(window->subviews().back(), popover);
    EXPECT_EQ(popover->alpha(), 1);
    EXPECT_EQ(popover->transform(), AffineTransform::identity());
    EXPECT_EQ(popover->frame(), Rect(200, 64, 120, 143));
    window->bringSubviewToFront(cover);
    popover->showWithAnimationDuartion(0.3);
    EXPECT_EQ(delegate->countQuestions, 2);
    EXPECT_EQ(window->subviews().back(), cover);  // the second show only reloads

    popover->hideWithAnimationDuartion(0.2);
    EXPECT_TRUE(popover->isHidden());
    EXPECT_EQ(popover->alpha(), 0);
    EXPECT_EQ(popover->transform(), AffineTransform::makeScale(0.1, 0.1));
    EXPECT_EQ(popover->superview(), window);  // until the animation ends
    popover->hideWithAnimationDuartion(0.2);  // already hidden: ignored
    EXPECT_EQ(popover->alpha(), 0);
    fastForward(0.2);
    EXPECT_EQ(popover->superview(), nullptr);
    EXPECT_EQ(popover->transform(), AffineTransform::identity());

    // The owner adds it again before the next show; the top-right corner has not moved.
    window->addSubview(popover);
    popover->showWithAnimationDuartion(0.3);
    EXPECT_EQ(popover->frame(), Rect(200, 64, 120, 143));
    EXPECT_EQ(delegate->countQuestions, 3);

    // Shown again while hiding: the size is kept and the view stays.
    popover->hideWithAnimationDuartion(0.2);
    fastForward(0.1);
    delegate->rows = 5;
    popover->showWithAnimationDuartion(0.3);
    fastForward(1);
    EXPECT_EQ(popover->superview(), window);
    EXPECT_FALSE(popover->isHidden());
    EXPECT_EQ(popover->frame(), Rect(200, 64, 120, 188));
}

TEST_F(PopoverTest, RowsShowTitleAndIconByStyleAndReportTheSelection) {
    putBundleImage("menu_icon@2x.png", 42);
    auto popover = menu(QXPopoverViewStyleBundleIcon);
    popover->showWithAnimationDuartion(0);
    auto cell = cellAt(popover, 1);
    ASSERT_TRUE(cell);
    EXPECT_EQ(cell->reuseIdentifier(), "identifier");
    EXPECT_EQ(cell->selectionStyle(), TableViewCellSelectionStyle::None);
    EXPECT_EQ(cell->frame().height(), 45);
    EXPECT_EQ(cell->titleLabel()->text(), "row 1");
    EXPECT_EQ(cell->titleLabel()->font()->pointSize(), 16);
    EXPECT_TRUE(same(cell->titleLabel()->textColor(), Color::colorWithRedGreenBlueAlpha(0.4, 0.4, 0.4, 1)));
    EXPECT_TRUE(
        same(cell->titleLabel()->highlightedTextColor(), Color::colorWithRedGreenBlueAlpha(0.4, 0.4, 0.4, 0.5)));
    EXPECT_EQ(cell->separatorInset(), EdgeInsets());
    ASSERT_TRUE(cell->iconImageView()->image());
    EXPECT_EQ(cell->iconImageView()->image()->size(), Size(21, 21));
    ASSERT_TRUE(cell->iconImageView()->highlightedImage());
    EXPECT_NEAR(cell->iconImageView()->highlightedImage()->CGImage()->pixel(0, 0).a, 128, 1);
    cell->layoutIfNeeded();
    const double w = cell->bounds().width();
    EXPECT_EQ(cell->iconImageView()->frame(), Rect(16, 12, 21, 21));
    EXPECT_EQ(cell->titleLabel()->frame(), Rect(47, 0, w - 67, 45));
    cell->setHighlighted(true);
    EXPECT_TRUE(cell->titleLabel()->isHighlighted());
    EXPECT_TRUE(cell->iconImageView()->isHighlighted());

    EXPECT_TRUE(popover->tableView()->tapRowAtIndexPath(IndexPath::indexPathForRowInSection(2, 0)));
    EXPECT_EQ(delegate->selected, std::vector<long>{2});
    auto countOnly = std::make_shared<CountOnlyDelegate>();
    popover->setDelegate(countOnly);
    EXPECT_TRUE(popover->tableView()->tapRowAtIndexPath(IndexPath::indexPathForRowInSection(0, 0)));  // not asked

    auto plain = menu(QXPopoverViewStyleNoIcon);
    plain->showWithAnimationDuartion(0);
    auto noIcon = cellAt(plain, 0);
    ASSERT_TRUE(noIcon);
    EXPECT_TRUE(noIcon->isStyleNoIcon());
    EXPECT_EQ(noIcon->iconImageView()->superview(), nullptr);
    noIcon->layoutIfNeeded();
    EXPECT_EQ(noIcon->titleLabel()->frame(), Rect(16, 0, noIcon->bounds().width() - 36, 45));
    noIcon->setIsStyleNoIcon(false);
    EXPECT_EQ(noIcon->iconImageView()->superview(), noIcon->contentView());
}

TEST_F(PopoverTest, DownloadedIconsComeOnlyOverHttpOrHttps) {
    sandbox::Options options;
    options.scheme = sandbox::Scheme::Http;
    sandbox::LoopbackServer server(options);
    server.server().route("GET", "/icon.png", [](const sandbox::Request&) {
        sandbox::Reply reply;
        reply.contentType = "image/png";
        reply.body = pngOf(Color::blueColor(), Size(21, 21));
        return reply;
    });
    // The same picture as a local file, which must not be read through the menu.
    const auto file = std::filesystem::path(ts().sandboxPath().str()) / "icon.png";
    std::filesystem::create_directories(file.parent_path());
    auto data = pngOf(Color::blueColor(), Size(21, 21));
    std::ofstream(file, std::ios::binary).write(reinterpret_cast<const char*>(data.bytes()), data.length());

    auto popover = menu(QXPopoverViewStyleUrlIcon);
    delegate->rows = 2;
    delegate->infos = {QXPopoverCellInfo::create("web", px::String(), server.url("/icon.png")),
                       QXPopoverCellInfo::create("file", px::String(), px::String("file://" + file.string()))};
    popover->showWithAnimationDuartion(0);
    auto web = cellAt(popover, 0);
    auto local = cellAt(popover, 1);
    ASSERT_TRUE(web && local);
    EXPECT_FALSE(web->isStyleNoIcon());
    ASSERT_TRUE(runUntil([&] { return web->iconImageView()->image() != nullptr; }));
    EXPECT_EQ(web->iconImageView()->image()->CGImage()->width(), 21);
    fastForward(1);
    EXPECT_EQ(local->iconImageView()->image(), nullptr);
    EXPECT_EQ(server.server().requestCount(), 1);
}

TEST_F(KitViewTest, NoticeGrowsWithItsTextUpToTheLineLimit) {
    useScreen(320, 568);
    auto notice = QXWalletNoticeView::createWithFrameWithMsg(Rect(0, 64, 320, 50), "余额不足");
    EXPECT_EQ(notice->maxNumberLine(), 5);
    EXPECT_EQ(notice->backgroundColor()->hexString(), px::String("#FFD964"));
    auto label = notice->labelMsg();
    EXPECT_EQ(label->textColor()->hexString(), px::String("#FF3600"));
    EXPECT_EQ(label->font()->pointSize(), 14);
    EXPECT_EQ(label->numberOfLines(), 5);
    EXPECT_EQ(label->lineBreakMode(), LineBreakMode::TruncatingTail);
    // One line of 14-point text is 17 points high: 10 above and below it.
    EXPECT_EQ(label->frame(), Rect(10, 10, 300, 17));
    EXPECT_EQ(notice->frame(), Rect(0, 64, 320, 37));
    EXPECT_EQ(notice->btnBg()->frame(), Rect(0, 0, 320, 37));

    // Two lines (each 300 points holds 21 wide characters).
    px::String twoLines;
    for (int i = 0; i < 30; ++i) twoLines = twoLines + "提";
    notice->updateSubViewWithNotice(twoLines);
    EXPECT_EQ(notice->labelMsg(), label);
    EXPECT_EQ(label->frame(), Rect(10, 10, 300, 34));
    EXPECT_EQ(notice->frame().height(), 54);

    px::String longText;
    for (int i = 0; i < 400; ++i) longText = longText + "提";
    notice->updateSubViewWithNotice(longText);
    EXPECT_EQ(label->frame(), Rect(10, 10, 300, 90));
    EXPECT_EQ(notice->frame(), Rect(0, 64, 320, 110));
    EXPECT_EQ(notice->btnBg()->frame(), Rect(0, 0, 320, 110));
    EXPECT_EQ(notice->subviews().back(), notice->btnBg());

    // A shorter text later keeps the banner's height; a lower limit caps sooner.
    notice->updateSubViewWithNotice("好");
    EXPECT_EQ(notice->frame().height(), 110);
    EXPECT_EQ(label->frame().height(), 17);
    auto capped = QXWalletNoticeView::createWithFrameWithMsg(Rect(0, 0, 320, 0), px::String());
    capped->setMaxNumberLine(2);
    capped->updateSubViewWithNotice(longText);
    EXPECT_EQ(capped->frame().height(), 56);
    EXPECT_EQ(capped->labelMsg()->numberOfLines(), 2);
}

namespace {
class TapCounter : public px::Object {
public:
    int taps = 0;
    void tapped(const px::ObjectRef&) { ++taps; }
};
}  // namespace

TEST_F(KitViewTest, TheWholeNoticeIsOneControl) {
    px::String longText;
    for (int i = 0; i < 100; ++i) longText = longText + "提";
    auto notice = QXWalletNoticeView::createWithFrameWithMsg(Rect(0, 100, 320, 30), longText);
    window->addSubview(notice);
    auto counter = std::make_shared<TapCounter>();
    notice->addTargetActionForControlEvents(counter, &TapCounter::tapped, ControlEventTouchUpInside);
    for (Point p : {Point(5, 105), Point(160, 150), Point(315, 100 + notice->frame().height() - 2)}) {
        window->tapAt(p);
    }
    EXPECT_EQ(counter->taps, 3);
    px::testing::UiDriver::tap(notice->labelMsg());  // the button in front takes it
    EXPECT_EQ(counter->taps, 4);
}

TEST_F(KitViewTest, PrivacyReminderLayoutAndClose) {
    putBundleImage("tulvan_wallet_privacy_bg@2x.png", 20);
    putBundleImage("tulvan_wallet_privacy_btn_cross@2x.png", 30);
    auto reminder = QXWalletPrivacySecurityRemindView::createWithFrame(Rect(0, 64, 375, 60));
    window->addSubview(reminder);
    EXPECT_EQ(reminder->imgBgView()->frame(), Rect(0, 0, 375, 60));
    ASSERT_TRUE(reminder->imgBgView()->image());
    EXPECT_EQ(reminder->imgBgView()->image()->scale(), 2);
    auto label = reminder->descLabel();
    EXPECT_EQ(label->frame(), Rect(20, 0, 305, 60));
    EXPECT_EQ(label->text(), "在支付安全中，您可以开启隐私保护");
    EXPECT_EQ(label->numberOfLines(), 0);
    EXPECT_EQ(label->font()->pointSize(), 15);
    EXPECT_TRUE(same(label->textColor(), Color::whiteColor()));
    EXPECT_EQ(reminder->closeBtn()->frame(), Rect(330, 0, 45, 45));
    ASSERT_TRUE(reminder->closeBtn()->imageForState(ControlStateNormal));
    EXPECT_EQ(reminder->closeBtn()->imageForState(ControlStateNormal)->size(), Size(15, 15));

    EXPECT_TRUE(px::testing::UiDriver::tap(reminder->descLabel()));  // the text does not close it
    EXPECT_EQ(reminder->superview(), window);
    EXPECT_TRUE(px::testing::UiDriver::tap(reminder->closeBtn()));
    EXPECT_EQ(reminder->superview(), nullptr);

    // Without the pictures the reminder still works.
    removeBundleImage("tulvan_wallet_privacy_bg@2x.png");
    removeBundleImage("tulvan_wallet_privacy_btn_cross@2x.png");
    auto bare = QXWalletPrivacySecurityRemindView::createWithFrame(Rect(0, 0, 320, 50));
    EXPECT_EQ(bare->imgBgView()->image(), nullptr);
    EXPECT_EQ(bare->closeBtn()->frame(), Rect(275, 0, 45, 45));
}
