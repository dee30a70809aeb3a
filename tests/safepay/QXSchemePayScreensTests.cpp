// The scheme-pay pages and the order information kit they share, on a key window through the UI
// driver. Geometry is hand-computed from the platform's text metrics on the default 375-point
// screen: system font 15 is 15 points per wide character and 18 points per line, so a detail
// column of 375 - 30 - 115 = 230 points holds 15 wide characters a line.
#include <gtest/gtest.h>

#include <px/testing/TestSession.h>
#include <px/testing/UiDriver.h>
#include <px/ui/NavigationController.h>
#include <px/ui/Window.h>

#include "qxwallet/QXWallet.h"
#include "safepay/UI/Controllers/SchemePay/QXConfirmPayViewController.h"
#include "safepay/UI/Controllers/SchemePay/QXOrderInfoViewCell.h"
#include "safepay/UI/Controllers/SchemePay/QXPaySuccessViewController.h"
#include "safepay/UI/Controllers/SchemePay/QXWalletMiniStartpageViewController.h"

using namespace qxw;
using namespace px::ui;
using px::String;
using px::testing::UiDriver;

namespace {

// Hears every answer of the three pages.
class PageListener : public px::Object,
                     public QXConfirmPayDelegate,
                     public QXWalletMiniStartpageViewControllerDelegate,
                     public QXPaySuccessViewControllerDelegate_paySuccessViewControllerHanldeBackToOriginAppPayInfos {
public:
    void confirmPayViewControllerUserAgree(const px::Value&) override { heard.push_back("agree"); }
    void confirmPayViewControllerUserCancel(const px::Value&) override { heard.push_back("cancel"); }
    void miniStartPageDopay() override { heard.push_back("pay"); }
    void paySuccessViewControllerHanldeBackToOriginAppPayInfos(const px::Value&, const px::Dictionary& infos) override {
        heard.push_back("back:" + infos["order_no"].string());
    }
    std::vector<String> heard;
};

class SchemePayScreensTest : public px::testing::SessionTest {
protected:
    void SetUp() override {
        SessionTest::SetUp();
        qxw::registerAll();
        listener = std::make_shared<PageListener>();
        host = ViewController::create();
        nav = NavigationController::createWithRootViewController(host);
        window = Window::create();
        window->setRootViewController(nav);
        window->makeKeyAndVisible();
        drain();
    }
    void TearDown() override {
        window->setHidden(true);
        window = nullptr;
        drain();
        SessionTest::TearDown();
    }
    void show(const ViewControllerRef& vc) {
        nav->pushViewControllerAnimated(vc, false);
        drain();
        vc->view()->layoutIfNeeded();
    }
    std::shared_ptr<QXConfirmPayViewController> confirmPage(const char* money, std::vector<QXInfoModelLayoutRef> rows,
                                                            bool needAddCard = false) {
        auto page = QXConfirmPayViewController::create();
        page->setDelegate(listener);
        page->money = money;
        for (auto& r : rows) page->payOrderLayouts.addObject(r);
        page->needAddCard = needAddCard;
        show(page);
        return page;
    }
    static QXInfoModelLayoutRef row(const char* title, const String& detail) {
        return QXInfoModelLayout::createWithTitleDetail(title, detail);
    }
    static String wide(int n) {
        String s = String::empty();
        for (int i = 0; i < n; ++i) s += "测";
        return s;
    }

    std::shared_ptr<PageListener> listener;
    ViewControllerRef host;
    NavigationControllerRef nav;
    WindowRef window;
};

TEST_F(SchemePayScreensTest, RowLayouts) {
    struct Case {
        const char* name;
        QXInfoModelLayoutRef layout;
        double height;
        Rect title, detail;
    };
    const Case cases[] = {
        {"empty detail", row("商户", ""), 30, Rect(15, 5, 100, 18), Rect(130, 5, 230, 20)},
        {"one line", row("商品", "沙箱"), 30, Rect(15, 5, 100, 18), Rect(130, 5, 230, 20)},
        {"40 wide characters wrap to 3 lines", row("商品", wide(40)), 64, Rect(15, 5, 100, 18), Rect(130, 5, 230, 54)},
        {"remark row", QXInfoAdditionLayout::createWithTitleDetail("(支付相关信息请在支付账号中查询)", ""), 25,
         Rect(15, -5, 345, 25), Rect(130, 5, 230, 20)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(c.layout->height(), c.height);
        EXPECT_EQ(c.layout->titleRect(), c.title);
        EXPECT_EQ(c.layout->detailRect(), c.detail);
    }
    // Another detail works the row out again.
    auto r = row("商品", "");
    r->setDetail(wide(16));
    EXPECT_EQ(r->height(), 46);
    EXPECT_EQ(r->detailRect(), Rect(130, 5, 230, 36));
}

TEST_F(SchemePayScreensTest, ConfirmPageShowsTheAmountRowsAndButton) {
    auto page = confirmPage("1", {row("商户", "沙箱测试商户"), row("商品", wide(40))});
    EXPECT_TRUE(UiDriver::findByText("￥0.01"));
    EXPECT_EQ(page->myTitleLabel()->text(), String("途万钱包"));
    EXPECT_FALSE(page->interactivePopGestureRecognizer_enabled());
    EXPECT_TRUE(page->contentView()->alwaysBounceVertical());
    const double width = page->contentView()->frame().width();
    // The title block: 20 points of page background, then the white band with the amount.
    auto title = page->titleBlock();
    EXPECT_EQ(title->frame(), Rect(0, 0, width, 95));
    title->layoutIfNeeded();
    EXPECT_EQ(title->moneyBackground()->frame(), Rect(0, 20, width, 75));
    EXPECT_EQ(title->moneyLabel()->frame(), Rect(10, 20, width - 20, 75));
    EXPECT_EQ(title->topLine()->frame(), Rect(0, 20, width, 1));
    EXPECT_EQ(title->bottomLine()->frame(), Rect(15, 94, width - 30, 1));
    // Rows of 30 and 64 points between a 20-point header and footer.
    EXPECT_EQ(page->contentTable()->frame(), Rect(0, 95, width, 134));
    EXPECT_EQ(page->tableLine()->frame(), Rect(0, 95, width, 1));
    EXPECT_EQ(page->actionButton()->frame(), Rect(10, 95 + 134 + 20, width - 20, 44));
    auto cell = std::dynamic_pointer_cast<QXOrderInfoViewCell>(
        page->contentTable()->cellForRowAtIndexPath(IndexPath::indexPathForRowInSection(1, 0)));
    ASSERT_TRUE(cell);
    cell->layoutIfNeeded();
    EXPECT_EQ(cell->textLabel()->text(), String("商品"));
    EXPECT_EQ(cell->detailTextLabel()->frame(), Rect(130, 5, 230, 54));
    EXPECT_EQ(cell->detailTextLabel()->numberOfLines(), 0);
    // A short page: the product label at the bottom of the visible area.
    EXPECT_EQ(page->productLabel()->frame(), Rect(10, page->contentView()->frame().height() - 20, width - 20, 20));

    ASSERT_TRUE(UiDriver::tapButton("确认支付"));
    EXPECT_EQ(listener->heard, (std::vector<String>{"agree"}));
}

TEST_F(SchemePayScreensTest, EmptyAndTallPagesAndTheAddCardButton) {
    auto empty = confirmPage("100", {}, true);
    EXPECT_EQ(empty->contentTable()->frame().height(), 40);
    EXPECT_EQ(empty->actionButton()->frame().y(), 95 + 40 + 20);
    EXPECT_TRUE(UiDriver::findByText("￥1.00"));
    EXPECT_TRUE(UiDriver::findByText("添加银行卡支付"));
    nav->popViewControllerAnimated(false);
    drain();

    // 25 rows of 30 points: the laid-out area is taller than the screen.
    std::vector<QXInfoModelLayoutRef> rows;
    for (int i = 0; i < 25; ++i) rows.push_back(row("商品", "沙箱"));
    rows.push_back(QXInfoAdditionLayout::createWithTitleDetail("(支付相关信息请在支付账号中查询)", ""));
    auto tall = confirmPage("123456", rows);
    const double content = 25 * 30 + 25 + 40;
    const double total = 95 + content + 10 + 0 + 20 + 44 + 10 + 20;
    ASSERT_GT(total, tall->contentView()->frame().height());
    EXPECT_EQ(tall->contentView()->contentSize().height, total);
    EXPECT_EQ(tall->productLabel()->frame().y(), total - 20);
    EXPECT_TRUE(UiDriver::findByText("￥1234.56"));
    auto remark = std::dynamic_pointer_cast<QXOrderInfoViewCell>(
        tall->contentTable()->cellForRowAtIndexPath(IndexPath::indexPathForRowInSection(25, 0)));
    ASSERT_TRUE(remark);
    EXPECT_EQ(remark->detailTextLabel()->numberOfLines(), 1);
    EXPECT_EQ(remark->textLabel()->font()->pointSize(), 13);
}

TEST_F(SchemePayScreensTest, BackAsksBeforeGivingThePayUp) {
    auto page = confirmPage("100", {row("商户", "沙箱测试商户")});
    ASSERT_TRUE(UiDriver::tap(page->leftButton()));
    ASSERT_TRUE(UiDriver::isAlertShown());
    EXPECT_EQ(UiDriver::alertTitle(), String("确定放弃本次付款？"));
    EXPECT_EQ(UiDriver::alertButtonTitles(), (std::vector<String>{"确定", "取消"}));
    ASSERT_TRUE(UiDriver::answerAlert("取消"));
    drain();
    EXPECT_TRUE(listener->heard.empty());
    EXPECT_EQ(nav->topViewController(), page);

    fastForward(0.6);  // the back button takes touches again
    ASSERT_TRUE(UiDriver::tap(page->leftButton()));
    ASSERT_TRUE(UiDriver::answerAlert("确定"));
    ASSERT_TRUE(runUntil([&] { return nav->topViewController() == host; }));
    EXPECT_EQ(listener->heard, (std::vector<String>{"cancel"}));
}

TEST_F(SchemePayScreensTest, LeavingWithTheAlertOpenGivesThePayUpOnce) {
    auto page = confirmPage("100", {row("商户", "沙箱测试商户")});
    ASSERT_TRUE(UiDriver::tap(page->leftButton()));
    ASSERT_TRUE(UiDriver::isAlertShown());
    nav->popViewControllerAnimated(false);
    drain();
    EXPECT_FALSE(UiDriver::isAlertShown());
    EXPECT_FALSE(page->giveUpAlert());
    fastForward(1);
    EXPECT_EQ(listener->heard, (std::vector<String>{"cancel"}));
}

TEST_F(SchemePayScreensTest, StartPageStartsThePayAsItLoads) {
    auto start = QXWalletMiniStartpageViewController::create();
    start->setDelegate(listener);
    EXPECT_TRUE(listener->heard.empty());
    show(start);
    EXPECT_EQ(listener->heard, (std::vector<String>{"pay"}));
    EXPECT_EQ(start->myTitleLabel()->text(), String("途万钱包"));
    EXPECT_TRUE(start->view()->backgroundColor()->isEqual(*Color::whiteColor()));
}

TEST_F(SchemePayScreensTest, SuccessPageGoesBackToTheCallingApp) {
    auto page = QXPaySuccessViewController::create();
    page->setDelegate(listener);
    page->originAppName = "商户App";
    page->orderInfoArray.addObject(row("商品", "沙箱"));
    page->payInfos = px::Dictionary{{"order_no", "SCHEME-1"}};
    show(page);
    EXPECT_TRUE(UiDriver::findByText("支付成功"));
    EXPECT_TRUE(page->navigationItem()->leftBarButtonItems().empty());
    EXPECT_FALSE(page->navigationItem()->rightBarButtonItem());
    const double width = page->contentView()->frame().width();
    auto title = page->titleBlock();
    EXPECT_EQ(title->frame(), Rect(0, 0, width, 70));
    title->layoutIfNeeded();
    EXPECT_EQ(title->successImageView()->frame(), Rect(45, 15, 30, 40));
    EXPECT_EQ(title->successLabel()->frame(), Rect(80, 15, width - 90 - 35, 40));
    EXPECT_EQ(page->contentTable()->frame(), Rect(0, 70, width, 70));

    ASSERT_TRUE(UiDriver::tapButton("返回商户App"));
    EXPECT_EQ(listener->heard, (std::vector<String>{"back:SCHEME-1"}));
}

}  // namespace
