// The supported bank list against the sandbox's card data (apps/sandbox-server/data/card-bins.json:
// one credit bank SBCB, two debit banks SBDB and SBAB), through the UI driver.
#include "SMSAndPasswordScreenTestSupport.h"

#include <px/ui/NavigationController.h>

#include "commonlogic/UI/Models/QXWalletOrderInfo.h"
#include "commonui/UI/Views/QXWalletToast/QXWalletToast.h"
#include "safepay/Logic/Manager/TulvanWalletSafePayBankCardManager.h"
#include "safepay/Logic/Manager/TulvanWalletSafePayLogic.h"
#include "safepay/Logic/Public/QXWalletCardRequestType.h"
#include "safepay/UI/Controllers/SupportBankList/QXWalletSupportBankListViewController.h"
#include "safepay/UI/Views/QXWalletBankPickView/QXWalletBankItemCell.h"

using namespace qxw;
using namespace px::ui;
using px::String;

namespace {

// Fixture for the bank list screen. It opens the list in browse or pick mode, reads the visible
// bank names and records the codes handed back.
class SupportBankListTest : public testsupport::SandboxScreenTest {
protected:
    // The request type and the pick block are set before the screen is shown, because showing it
    // starts the query. Having a selectBankBlock is what makes it pick mode; without one the list
    // is for browsing only.
    std::shared_ptr<QXWalletSupportBankListViewController> open(int32_t requestType, bool pick) {
        auto list = QXWalletSupportBankListViewController::create();
        list->viewModel()->cardInfoRequestType = requestType;
        if (pick) list->viewModel()->selectBankBlock = [this](const String& code) { picked.push_back(code); };
        show(list);
        // The stand-in navigation bar lies over the top of the content, where the tabs are (the
        // screen shows it again as it appears); hidden here so that a finger reaches the tabs.
        screens.nav->setNavigationBarHidden(true);
        ts().drain();
        return list;
    }
    // Reads the names from the cells themselves, so it checks what the user sees. A cell of
    // another class gives "?" and shows up as a mismatch instead of a null dereference.
    static std::vector<String> rowNames(const std::shared_ptr<QXWalletSupportBankListViewController>& list) {
        std::vector<String> names;
        auto table = list->tableView();
        for (long r = 0; r < table->numberOfRowsInSection(0); ++r) {
            auto cell = std::dynamic_pointer_cast<QXWalletBankItemCell>(
                table->cellForRowAtIndexPath(IndexPath::indexPathForRowInSection(r, 0)));
            names.push_back(cell ? cell->bankNameLabel()->text() : String("?"));
        }
        return names;
    }
    std::vector<String> picked;
};

TEST_F(SupportBankListTest, BrowseModeShowsCreditFirstAndSwitchesTabs) {
    auto list = open(QXWalletCardRequestTypeBindCardAndPay, false);
    EXPECT_EQ(list->myTitleLabel()->text(), String("支持银行"));
    // A tab becomes selected only once the bank list has arrived, so this wait also stands for the
    // end of the query.
    ASSERT_TRUE(runUntil([&] { return list->creditButton()->isSelected(); }, 30));
    EXPECT_FALSE(UiDriver::findByClassName("QXWalletProgressHUD"));
    // With both kinds of bank present the two tabs share the width equally.
    const double half = list->view()->frame().width() / 2;
    EXPECT_EQ(list->creditButton()->frame(), Rect(0, 0, half, 45));
    EXPECT_EQ(list->savingButton()->frame(), Rect(half, 0, half, 45));
    EXPECT_EQ(rowNames(list), (std::vector<String>{"沙箱信用卡银行"}));
    // Each tab's underline is found by its tag: 1002 on the credit tab, 1003 on the debit tab.
    auto underline = list->creditButton()->viewWithTag(1002);
    ASSERT_TRUE(underline);
    EXPECT_FALSE(underline->isHidden());
    // Starts at 43 and is 2 high, so it ends at the bottom edge of the 45-high tab.
    EXPECT_EQ(underline->frame(), Rect(0, 43, half, 2));

    ASSERT_TRUE(UiDriver::tap(list->savingButton()));
    // Card type 2 is debit.
    EXPECT_EQ(list->viewModel()->selectedCardType, 2);
    EXPECT_TRUE(list->savingButton()->isSelected());
    EXPECT_FALSE(list->creditButton()->isSelected());
    EXPECT_TRUE(underline->isHidden());
    ASSERT_TRUE(list->savingButton()->viewWithTag(1003));
    EXPECT_FALSE(list->savingButton()->viewWithTag(1003)->isHidden());
    EXPECT_EQ(rowNames(list), (std::vector<String>{"沙箱储蓄银行", "沙箱协议银行"}));

    // Browse mode: a tapped bank is only deselected; the list stays.
    ASSERT_TRUE(list->tableView()->tapRowAtIndexPath(IndexPath::indexPathForRowInSection(1, 0)));
    ts().drain();
    EXPECT_FALSE(list->tableView()->indexPathForSelectedRow());
    EXPECT_EQ(screens.nav->topViewController(), list);

    ASSERT_TRUE(UiDriver::tap(list->creditButton()));
    EXPECT_FALSE(underline->isHidden());
    EXPECT_TRUE(list->savingButton()->viewWithTag(1003)->isHidden());
    EXPECT_EQ(rowNames(list).size(), 1u);
}

TEST_F(SupportBankListTest, PickModeHandsTheBankCodeBackAndCloses) {
    // A bind without pay sends no merchant number; the sandbox answers the same banks.
    auto list = open(QXWalletCardRequestTypeBindCard, true);
    EXPECT_EQ(list->myTitleLabel()->text(), String("所属银行"));
    ASSERT_TRUE(runUntil([&] { return list->creditButton()->isSelected(); }, 30));
    ASSERT_TRUE(UiDriver::tap(list->savingButton()));
    // Row 1 of the debit tab is its second bank, 沙箱协议银行, whose code is SBAB. The block gets the
    // code, not the displayed name.
    ASSERT_TRUE(list->tableView()->tapRowAtIndexPath(IndexPath::indexPathForRowInSection(1, 0)));
    EXPECT_EQ(picked, (std::vector<String>{"SBAB"}));
    // The screen closes by itself after a pick, so the test waits for the navigation to leave it.
    ASSERT_TRUE(runUntil([&] { return screens.nav->topViewController() != list; }));
    EXPECT_EQ(screens.nav->topViewController(), screens.root);
}

TEST_F(SupportBankListTest, AnAnswerWithoutBanksIsAFailure) {
    // The sandbox's merchant that accepts no card answers two empty lists.
    auto order = QXWalletOrderInfo::create();
    order->sp_no = sandbox::CardRoutes::kMerchantWithoutBanks;
    // Set before opening the list, since the query takes the merchant number from the current
    // order.
    mm()->orderInfo = order;
    auto list = open(QXWalletCardRequestTypeBindCardAndPay, true);
    ASSERT_TRUE(UiDriver::runUntilVisible("银行列表数据获取失败，请重试", 30));
    EXPECT_FALSE(UiDriver::findByClassName("QXWalletProgressHUD"));
    // With no banks neither tab may be selected, and the table stays empty.
    EXPECT_FALSE(list->creditButton()->isSelected());
    EXPECT_FALSE(list->savingButton()->isSelected());
    EXPECT_EQ(list->tableView()->numberOfRowsInSection(0), 0);
    EXPECT_TRUE(picked.empty());
    // The screen stays open after the failure, even in pick mode, where a pick would have closed
    // it.
    EXPECT_EQ(screens.nav->topViewController(), list);
    fastForward(3.0);  // the toast goes
}

TEST_F(SupportBankListTest, DebitBanksOnlyWidenTheDebitTab) {
    auto order = QXWalletOrderInfo::create();
    order->sp_no = sandbox::CardRoutes::kMerchantDebitOnly;
    mm()->orderInfo = order;
    auto list = open(QXWalletCardRequestTypeBindCardAndPay, false);
    ASSERT_TRUE(runUntil([&] { return list->savingButton()->isSelected(); }, 30));
    EXPECT_EQ(list->viewModel()->selectedCardType, 2);
    // The only tab takes the whole width, where two tabs would each get half.
    EXPECT_EQ(list->savingButton()->frame(), Rect(0, 0, list->view()->frame().width(), 45));
    EXPECT_FALSE(list->creditButton()->isSelected());
    EXPECT_EQ(rowNames(list), (std::vector<String>{"沙箱储蓄银行", "沙箱协议银行"}));
    // The widened debit tab lies over the credit tab and takes the finger.
    ASSERT_TRUE(UiDriver::tap(list->savingButton()));
    // Tapping the tab that is already selected must leave the selection as it is.
    EXPECT_EQ(list->viewModel()->selectedCardType, 2);
}

TEST_F(SupportBankListTest, LeavingWhileTheQueryRunsCancelsIt) {
    auto manager = TulvanWalletSafePayLogic::sharedLogic()->bankCardManager();
    auto list = open(QXWalletCardRequestTypeBindCardAndPay, false);
    // Checked right after opening, before the mock server's answer is waited for, so there is
    // still a running request to cancel.
    ASSERT_TRUE(manager->bankListReq());
    screens.nav->popViewControllerAnimated(false);
    // Lets the pop finish, so the screen has really gone before the request is looked at.
    ts().drain();
    EXPECT_FALSE(manager->bankListReq());
    // The cancelled answer never reaches the screen.
    fastForward(5.0);
    // The test's own pointer keeps the popped controller alive, so its tabs can still be
    // inspected. A late answer would have selected one of them.
    EXPECT_FALSE(list->creditButton()->isSelected());
    EXPECT_FALSE(list->savingButton()->isSelected());
}

}  // namespace
