// The card form's views: the agreement check row, the bank strip, the identity cell, the picker
// sheet and the pay amount header. Geometry is hand-computed for a 320 × 568 screen.
#include <gtest/gtest.h>

#include <px/testing/TestSession.h>
#include <px/testing/UiDriver.h>
#include <px/ui/Screen.h>
#include <px/ui/ViewController.h>
#include <px/ui/Window.h>

#include "commonlogic/UI/Models/QXWalletBankCardProtocolInfoItem.h"
#include "commonlogic/UI/Models/QXWalletIdentityTypeItem.h"
#include "qxwallet/QXWallet.h"
#include "safepay/UI/Views/CardView/QXWalletActionSheet.h"
#include "safepay/UI/Views/CardView/QXWalletBankSectionFooterView.h"
#include "safepay/UI/Views/CardView/QXWalletIdentityCodeCell.h"
#include "safepay/UI/Views/Public/QXWalletPayAmountHeadView.h"
#include "safepay/UI/Views/openAgreement/QXWalletOpenAgreementView.h"

using namespace qxw;
using namespace px::ui;
using px::String;
using px::testing::UiDriver;

namespace {

// Fixture for the view tests. Each one starts on a 320 × 568 screen at scale 2 with a key window
// and an empty host controller, so the frames written out below hold exactly. A test builds its
// view, adds it to the host's view when it has to be tapped, and reads back frames, visibility and
// delegate calls.
class CardViewsTest : public px::testing::SessionTest {
protected:
    void SetUp() override {
        SessionTest::SetUp();
        auto screen = Screen::mainScreen();
        // The size is set before the window or a view exists, because some views take their
        // geometry from the screen: the picker sheet is created without a frame and still has to
        // cover 320 × 568.
        screen->setSize(Size(320, 568));
        screen->setScale(2);
        qxw::registerAll();
        window = Window::create();
        window->makeKeyAndVisible();
        host = ViewController::create();
        window->setRootViewController(host);
        drain();
    }
    void TearDown() override {
        // The window goes first, while the session is still up. The screen is then reset so that
        // the 320 × 568 size does not leak into tests that run later in this process.
        window->setHidden(true);
        window = nullptr;
        Screen::resetDefaultScreen();
        SessionTest::TearDown();
    }
    WindowRef window;
    ViewControllerRef host;
};

// Records what the agreement row reports.
class AgreementListener : public px::Object,
                          public QXWalletOpenAgreementViewDelegate_didClickedOpenButton,
                          public QXWalletOpenAgreementViewDelegate_didClickedProtocolInfoItem,
                          public QXWalletOpenAgreementViewDelegate_didClickedAgreementText {
public:
    // The two spellings record the sender as well: a tap that passes a non-null sender is heard as
    // "open?", so expecting "open" also checks that the sender is null.
    void didClickedOpenButton(const px::ObjectRef& sender) override { heard.push_back(sender ? "open?" : "open"); }
    void didClickedProtocolInfoItem(const px::ObjectRef& item) override { items.push_back(item); }
    void didClickedAgreementText(const String& text) override { heard.push_back(text.utf8()); }
    std::vector<std::string> heard;
    std::vector<px::ObjectRef> items;
};

// Each call makes a new object, so the pointer comparisons in the tests tell two items apart even
// though they share one URL.
px::ObjectRef item(const char* title) {
    return QXWalletBankCardProtocolInfoItem::create(px::Dictionary{{"title", title}, {"url", "https://a.example/"}});
}

TEST_F(CardViewsTest, AgreementRowTicksUnderlinesAndFindsTheTappedTitle) {
    auto row = QXWalletOpenAgreementView::createWithFrame(Rect(0, 0, 320, 20));
    auto listener = std::make_shared<AgreementListener>();
    row->setDelegate(listener);
    row->setOpenButtonLeftMargin(15);
    row->setOpenText("我已阅读并同意");
    row->setOpenText("");  // ignored
    auto a = item("《甲协议》"), b = item("《乙协议》");
    row->addProtocal(a);
    row->addProtocal(nullptr);  // not added
    row->addProtocal(b);
    row->setAgreementText("《丙》");  // items win
    host->view()->addSubview(row);
    row->layoutIfNeeded();
    // Two and not three: the null added between the items leaves no gap in the list, and no stray
    // "和" in the joined text either.
    EXPECT_EQ(row->protocals().size(), 2u);
    auto text = row->agreementLabel()->attributedText();
    ASSERT_TRUE(text);
    EXPECT_EQ(text->string(), String("我已阅读并同意《甲协议》和《乙协议》"));
    // The titles are underlined without their marks; the hint, "和" and the marks are not.
    auto underlined = [&](px::Index i) {
        // Indices count characters of the whole joined string: the hint is 0 to 6, 《甲协议》 is 7 to
        // 11, 和 is 12 and 《乙协议》 is 13 to 17.
        return text->attributeAtIndexEffectiveRange(kUnderlineStyleAttributeName, i).intValue() == UnderlineStyleSingle;
    };
    EXPECT_FALSE(underlined(0));
    EXPECT_FALSE(underlined(7));   // 《
    EXPECT_TRUE(underlined(8));    // 甲
    EXPECT_FALSE(underlined(11));  // 》
    EXPECT_FALSE(underlined(12));  // 和
    EXPECT_TRUE(underlined(14));   // 乙

    // The check mark: ticked at first, a tap unticks and tells; setting it tells nobody.
    EXPECT_TRUE(row->getOpenButtonChecked());
    ASSERT_TRUE(UiDriver::tap(row->openButton()));
    EXPECT_FALSE(row->getOpenButtonChecked());
    ASSERT_TRUE(UiDriver::tap(row->openButton()));
    EXPECT_TRUE(row->getOpenButtonChecked());
    // This changes the state from ticked to unticked, so a setter that notified would add a third
    // entry to the two left by the taps.
    row->setOpenButtonChecked(false);
    EXPECT_EQ(listener->heard, (std::vector<std::string>{"open", "open"}));

    // 18 characters over the one-line width: character i starts at 27 + i × width / 18.
    const double w = row->textSize().width;
    // A zero width would put every computed point at x = 27 and make the taps below meaningless,
    // so the test stops here.
    ASSERT_GT(w, 0);
    // The half step aims at the middle of character i, away from its edges. With a width of 216,
    // for example, at(9) would be 27 + 9.5 × 12 = 141. The y of 10 is the middle of the 20-point
    // row.
    auto at = [&](double i) { return Point(27 + (i + 0.5) * w / 18, 10); };
    row->tapAtPoint(at(9));         // inside 《甲协议》
    row->tapAtPoint(at(2));         // the hint
    row->tapAtPoint(at(12));        // 和
    row->tapAtPoint(at(15));        // inside 《乙协议》
    row->tapAtPoint(Point(5, 10));  // left of the text
    // Five taps, two reports: the hint, 和 and the point left of the text must stay silent.
    // Stopping on a wrong count also protects the indexing below.
    ASSERT_EQ(listener->items.size(), 2u);
    EXPECT_EQ(listener->items[0], a);
    EXPECT_EQ(listener->items[1], b);
}

TEST_F(CardViewsTest, AgreementRowGrowsForTwoLinesAndReportsALoneTitle) {
    auto row = QXWalletOpenAgreementView::createWithFrame(Rect(0, 0, 300, 15));
    auto listener = std::make_shared<AgreementListener>();
    row->setDelegate(listener);
    row->setOpenText("同意开通");
    row->setAgreementText("《指纹支付》");
    host->view()->addSubview(row);
    row->layoutIfNeeded();
    EXPECT_EQ(row->agreementLabel()->frame().height(), 15);  // one line, centred
    EXPECT_EQ(row->frame().height(), 15);
    // 10 characters of 12 points (6 for each narrow one): the lone title is found and reported.
    const double w = row->textSize().width;
    // The string is 同意开通《指纹支付》, so 6.5 tenths of the width is the middle of character 6, 纹. The
    // left margin is not set in this test, and the text starts at 52 here instead of 27.
    row->tapAtPoint(Point(52 + 6.5 * w / 10, 7));
    // With no items added, the title comes back as text through didClickedAgreementText, with its
    // marks.
    EXPECT_EQ(listener->heard, std::vector<std::string>{"《指纹支付》"});

    auto wide = QXWalletOpenAgreementView::createWithFrame(Rect(0, 0, 200, 15));
    // The hint alone is 18 characters, 216 points at 12 each, so it cannot fit on one line of a
    // 200-point view even before the title is added.
    wide->setOpenText("我已阅读并同意以下全部条款与说明内容");
    wide->addProtocal(item("《一份名字相当长的用户服务协议》"));
    host->view()->addSubview(wide);
    wide->layoutIfNeeded();
    const double h = wide->agreementLabel()->frame().height();
    EXPECT_GT(h, 15);
    EXPECT_EQ(wide->frame().height(), h);  // label height S + 1, the view as high
}

TEST_F(CardViewsTest, BankStripShowsWhatItIsGiven) {
    auto strip = QXWalletBankSectionFooterView::createWithFrame(Rect(0, 0, 320, 40));
    EXPECT_EQ(strip->bankIconView()->frame(), Rect(15, 4, 15, 15));
    // The label starts 9 points after the icon (15 + 15 + 9 = 39) and runs to the right edge: 39 +
    // 281 = 320. The one-cent label has the same width but starts at 15, so it ends at 296.
    EXPECT_EQ(strip->bankLabel()->frame(), Rect(39, 4, 281, 15));
    EXPECT_EQ(strip->onecentLabel()->frame(), Rect(15, 25, 281, 12));
    struct Case {
        const char* bank;
        const char* oneCent;
        bool flag;
        bool bankShown, oneCentShown;
    };
    // The one-cent line needs three things at once: a bank name, the flag and a text that is not
    // empty. Rows one, two and four each take one of them away; row three has them all.
    const Case cases[] = {{nullptr, "x", true, false, false},
                          {"沙箱银行 储蓄卡", "需支付0.01元", false, true, false},
                          {"沙箱银行 储蓄卡", "需支付0.01元", true, true, true},
                          {"沙箱银行 储蓄卡", "", true, true, false}};
    // One strip serves all the rows, so each row also checks that what the previous one showed or
    // hid is worked out afresh.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.bank ? c.bank : "(nil)");
        strip->bankLabel()->setText(c.bank);
        strip->onecentLabel()->setText(c.oneCent);
        strip->setShouldShowOneCentBind(c.flag);
        // The texts are set on the labels directly, so the test asks for the layout itself before
        // it reads what is visible.
        strip->setNeedsLayout();
        strip->layoutIfNeeded();
        EXPECT_EQ(!strip->bankLabel()->isHidden(), c.bankShown);
        EXPECT_EQ(strip->hasCardBinInfo(), c.bankShown);
        EXPECT_EQ(!strip->onecentLabel()->isHidden(), c.oneCentShown);
    }
    strip->clearBankInfo();
    // Read without another layout pass: clearing takes effect at once, and the label's text
    // becomes nil, not an empty string.
    EXPECT_FALSE(strip->hasCardBinInfo());
    EXPECT_TRUE(strip->bankLabel()->text().isNil());
}

// Counts the identity cell's requests.
class TypeChooser : public px::Object, public QXWalletIdentityCellDelegate {
public:
    void didPressedChooseIdentityType() override { ++asked; }
    int asked = 0;
};

TEST_F(CardViewsTest, IdentityCellLayoutAndItsTypeHint) {
    auto types = [](int n) {
        auto a = px::MutableArray::create();
        for (int i = 0; i < n; ++i)
            a->addObject(px::Value(
                QXWalletIdentityTypeItem::makeWithDictionary(px::Dictionary{{"type", "1"}, {"description", "x"}})));
        return a;
    };
    // With no type or a single one there is nothing to choose, so the cell has no hint view and
    // its title does not take touches. Two types is the smallest list that turns both on.
    for (int n : {0, 1}) {
        auto cell = QXWalletIdentityCodeCell::createWithStyleReuseIdentifierIdentityTypes(TableViewCellStyle::Default,
                                                                                          "id", types(n));
        EXPECT_FALSE(cell->multiIdentityTypesView());
        EXPECT_FALSE(cell->titleLabel()->isUserInteractionEnabled());
    }
    auto cell = QXWalletIdentityCodeCell::createWithStyleReuseIdentifierIdentityTypes(TableViewCellStyle::Default, "id",
                                                                                      types(2));
    ASSERT_TRUE(cell->multiIdentityTypesView());
    EXPECT_EQ(cell->multiIdentityTypesView()->frame().size, Size(5, 5));
    auto chooser = std::make_shared<TypeChooser>();
    cell->setIdentitityDelegate(chooser);
    cell->setFrame(Rect(0, 0, 320, 44));
    host->view()->addSubview(cell);
    // Title widths on a 320 screen: 15-point bold "证件号" is 45 wide (fits), ten characters 150.
    cell->setTitleText("证件号");
    // The title column is never narrower than 75 here, although the text needs only 45. The field
    // then starts at 15 + 75 = 90 and ends at 90 + 197 = 287.
    EXPECT_EQ(cell->titleLabel()->frame().width(), 75);
    EXPECT_EQ(cell->detailTextField()->frame(), Rect(90, 2, 197, 40));
    cell->setTitleText("港澳居民来往内地通行");  // 150 wide
    EXPECT_EQ(cell->titleLabel()->frame().width(), 150);
    EXPECT_EQ(cell->detailTextField()->frame().x(), 15 + 150 + 19);
    // The right edge stays at 287, so a longer title narrows the field: it starts at 184 and keeps
    // 103 points.
    EXPECT_EQ(cell->detailTextField()->frame().maxX(), 287);
    cell->setTitleText("证件号");
    // Going back to the short title restores the first frame exactly, so widths are computed from
    // the current title and do not build up.
    EXPECT_EQ(cell->detailTextField()->frame(), Rect(90, 2, 197, 40));
    ASSERT_TRUE(UiDriver::tap(cell->titleLabel()));
    EXPECT_EQ(chooser->asked, 1);
    cell->setIdentitityDelegate(std::weak_ptr<px::Object>());
    // The tap's own result is not checked; what counts is that the request count stays at 1 with
    // no delegate set.
    UiDriver::tap(cell->titleLabel());
    EXPECT_EQ(chooser->asked, 1);
}

// The sheet's owner: one component of three rows.
class SheetOwner : public px::Object,
                   public px::ui::PickerViewDataSource,
                   public QXWalletActionSheetDelegate_didPressedDone {
public:
    long numberOfComponentsInPickerView(const PickerViewRef&) override { return 1; }
    long pickerViewNumberOfRowsInComponent(const PickerViewRef&, long) override { return 3; }
    // Only the "done" callback is implemented, which leaves the sheet's cancel button without a
    // receiver.
    void didPressedDone() override { ++done; }
    int done = 0;
};

TEST_F(CardViewsTest, PickerSheetSlidesUpAndLeavesWhenClosed) {
    auto sheet = QXWalletActionSheet::makeByDefaultStyle();
    auto owner = std::make_shared<SheetOwner>();
    sheet->setDelegate(owner);
    EXPECT_EQ(sheet->frame(), Rect(0, 0, 320, 568));
    sheet->showInViewController(host);
    // The sheet is attached to the window, not to the view of the controller it was shown in.
    EXPECT_EQ(sheet->superview(), window);
    fastForward(0.3);
    // Stacked from the bottom once the slide has finished: the picker starts at 568 - 216 = 352
    // and the bar above it at 352 - 44 = 308.
    EXPECT_EQ(sheet->toolBar()->frame(), Rect(0, 308, 320, 44));
    EXPECT_EQ(sheet->pickerView()->frame(), Rect(0, 352, 320, 216));
    // "取消" goes to a delegate that does not answer it: nothing happens, the sheet stays.
    ASSERT_TRUE(UiDriver::tapButton("取消"));
    EXPECT_EQ(sheet->superview(), window);
    ASSERT_TRUE(UiDriver::tapButton("确定"));
    EXPECT_EQ(owner->done, 1);
    // The "确定" button only tells the delegate; closing the sheet is a separate call, made here by
    // the test.
    sheet->dismissFromViewController(host);
    fastForward(0.3);
    EXPECT_FALSE(sheet->superview());
    // The bar ends at y = 568, just below the visible screen.
    EXPECT_EQ(sheet->toolBar()->frame().y(), 568);
}

TEST_F(CardViewsTest, AmountHeaderPlacesItsLinesByItsFlags) {
    auto header = QXWalletPayAmountHeadView::createWithFrame(Rect(0, 0, 320, 125));
    header->layoutIfNeeded();
    // The lines stack without a gap: the amount ends at 44 + 45 = 89, where the discount button
    // begins. With both flags at their defaults only the hint shows beneath the amount.
    EXPECT_EQ(header->orderAmountLabel()->frame(), Rect(0, 44, 320, 45));
    EXPECT_EQ(header->discountBtn()->frame(), Rect(0, 89, 300, 28));
    EXPECT_TRUE(header->discountBtn()->isHidden());
    EXPECT_TRUE(header->cashBackLabel()->isHidden());
    EXPECT_FALSE(header->hintLabel()->isHidden());
    header->setShouldShowCashBack(true);
    header->setShouldSelectOtherDiscountOrCoupon(true);
    // The arrow is placed by the width of this title, so it is set before the new layout.
    // Vertically the arrow is centred in the button: 89 + (28 - 20) / 2 = 93.
    header->discountBtn()->setAttributedTitleForState(AttributedString::create("查看更多优惠"), ControlStateNormal);
    header->setNeedsLayout();
    header->layoutIfNeeded();
    EXPECT_FALSE(header->cashBackLabel()->isHidden());
    EXPECT_TRUE(header->hintLabel()->isHidden());
    EXPECT_FALSE(header->discountBtn()->isHidden());
    // Six wide characters at 14 points: 84; the arrow starts at (300 + 84) / 2.
    EXPECT_EQ(header->discountImageView()->frame(), Rect(192, 93, 20, 20));
    int taps = 0;
    // Any object will do as the target; the chooser's own counter plays no part here.
    auto target = std::make_shared<TypeChooser>();
    header->setCouponClickTargeHandle(target, [&](const px::ObjectRef& sender, const EventRef&) {
        EXPECT_EQ(sender, header->discountBtn());
        ++taps;
    });
    // Up to here the header was laid out on its own; it has to be in the window before the driver
    // can tap its button.
    host->view()->addSubview(header);
    ASSERT_TRUE(UiDriver::tap(header->discountBtn()));
    EXPECT_EQ(taps, 1);
}

}  // namespace
