// How the pay main manager ends flows: the observed notifications, leaving and closing the
// cashier, the password page, the card-update page, the result pages and the navigation
// environment.
#include <gtest/gtest.h>

#include <px/dispatch/NotificationCenter.h>

#include "PayMainFlowTestSupport.h"
#include "QXWalletPayMainManagerTestSupport.h"
#include "commonlogic/UI/Models/QXWalletOrderInfo.h"
#include "commonui/UI/Controllers/QXBaseVC/QXWalletBaseViewController.h"
#include "foundation/Utils/Cache/QXWalletMemoryCache.h"
#include "safepay/Logic/Manager/QXWalletPayMainManager.h"
#include "safepay/Logic/Models/QXWalletBScanCSmallAmoutItem.h"
#include "safepay/Logic/Models/QXWalletMethodsOfPayItem.h"
#include "safepay/Logic/Models/QXWalletPayResultShowInfoItem.h"
#include "safepay/UI/Controllers/CardElements/QXWalletCardElementsViewController.h"
#include "safepay/UI/Controllers/Public/Password/QXWalletPaymentPasswordViewController.h"
#include "safepay/UI/Controllers/Public/Result/QXWalletPaymentResultViewController.h"
#include "safepay/UI/Controllers/Public/VerificationCode/QXWalletSMSVerificationCodeViewController.h"
#include "safepay/UI/Models/Result/QXWalletPayResultPayInfoItem.h"
#include "safepay/Utils/Context/QXWTEnviroment.h"
#include "safepay/Utils/Public/QXWalletPaySDKPublic.h"

using namespace qxw;
using namespace qxw::testsupport;
using px::String;

namespace {

class PayMainResultsTest : public PayMainScreensTest {
protected:
    static std::shared_ptr<px::MutableDictionary> result(int code, px::Dictionary more = {}) {
        auto d = px::MutableDictionary::create(std::move(more));
        d->setObjectForKey(code, kQXWalletPayCodeKey);
        return d;
    }
    // A wallet screen pushed over the host's root.
    std::shared_ptr<QXWalletBaseViewController> showWalletScreen() {
        auto screen = QXWalletBaseViewController::create();
        m()->pushWalletViewController(screen);
        runUntil([&] { return screens.find<QXWalletBaseViewController>() == screen; }, 5);
        return screen;
    }
};

TEST_F(PayMainResultsTest, PaySuccessClosesTheScreensAndTellsTheHost) {
    showWalletScreen();
    m()->verifiedPayPassword = "135790";
    QXWalletPaySDKPublic::CachePwdSeed("135790");
    m()->orderInfo = QXWalletOrderInfo::create();
    post(kQXWalletPaySuccessedNotification, result(0, px::Dictionary{{kQXWalletPayDescKey, "付款成功"}}));
    ASSERT_EQ(host->messages.size(), 1u);
    EXPECT_EQ(host->last()->name, String("QXWalletPaySuccessed"));
    EXPECT_EQ(host->last()->entry(kQXWalletPayDescKey).string(), String("付款成功"));
    EXPECT_TRUE(m()->verifiedPayPassword.isNil());
    EXPECT_TRUE(QXWalletMemoryCache::defaultCache()->objectForKey(kQXWalletMobilePasswordCacheKey).isNil());
    EXPECT_EQ(m()->orderInfo, nullptr);
    EXPECT_TRUE(runUntil([&] { return screens.find<QXWalletBaseViewController>() == nullptr; }, 5));
}

TEST_F(PayMainResultsTest, FailuresReachTheHostUnlessTheHostAskedForQuiet) {
    post(kQXWalletPayFailedNotification, result(7001));
    ASSERT_EQ(host->messages.size(), 1u);
    EXPECT_EQ(host->last()->name, String("QXWalletPayFailed"));
    EXPECT_EQ(host->last()->entry(kQXWalletPayCodeKey).intValue(), 7001);

    m()->intoType = kQXWalletIntoTypeQuietFailure;
    post(kQXWalletPayFailedNotification, result(7002));
    EXPECT_EQ(host->messages.size(), 1u);
}

TEST_F(PayMainResultsTest, TheConfirmPageRefusedIsAFailedPayWithCodeTwo) {
    m()->confirmPayViewControllerUserCancel(px::Value());
    ASSERT_TRUE(host->last());
    EXPECT_EQ(host->last()->name, String("QXWalletPayFailed"));
    EXPECT_EQ(host->last()->entry(kQXWalletPayCodeKey).intValue(), 2);
}

TEST_F(PayMainResultsTest, LeavingKeepsTheScreensWhenAskedButAlwaysDropsTheRootAndPassword) {
    auto screen = showWalletScreen();
    m()->verifiedPayPassword = "135790";
    m()->isTransferToAccount = true;
    m()->leaveQXWalletPaySDKWithSDKRootControllerWithData(screens.root,
                                                          px::Dictionary{{kQXWalletPayDoNotDismissOrPopKey, true}});
    drain();
    EXPECT_EQ(screens.find<QXWalletBaseViewController>(), screen);
    EXPECT_EQ(m()->sdkRootController(), nullptr);
    EXPECT_TRUE(m()->verifiedPayPassword.isNil());
    EXPECT_FALSE(m()->isTransferToAccount);

    m()->leaveQXWalletPaySDKWithSDKRootController(screens.root);
    EXPECT_TRUE(runUntil([&] { return screens.find<QXWalletBaseViewController>() == nullptr; }, 5));
}

TEST_F(PayMainResultsTest, ClosingTheCashierReturnsToTheTopmostHostScreen) {
    auto hostB = px::ui::ViewController::create();
    screens.nav->pushViewControllerAnimated(hostB, false);
    screens.nav->pushViewControllerAnimated(QXWalletBaseViewController::create(), false);
    screens.nav->pushViewControllerAnimated(QXWalletBaseViewController::create(), false);
    runUntil([&] { return screens.nav->viewControllers().size() == 4; }, 5);
    m()->setSdkRootController(screens.nav);
    m()->closeCashier();
    runUntil([&] { return screens.nav->viewControllers().size() == 2; }, 5);
    EXPECT_EQ(screens.nav->topViewController(), hostB);
}

// Closing the cashier ends the pay: the typed password and the cached digest and seed go, and a
// password page that was still closing (its answer comes 0.33 s after the password) answers
// nobody.
TEST_F(PayMainResultsTest, ClosingTheCashierDropsThePasswordAndSilencesAClosingPasswordPage) {
    user->hasPassword = true;
    std::vector<String> got;
    m()->checkPasswordWithRootVC([&](const String& p) { got.push_back(p); }, screens.root);
    auto page = waitFor<QXWalletPaymentPasswordViewController>();
    ASSERT_TRUE(page);
    page->finishWithPassword("135790");
    QXWalletPaySDKPublic::CachePwdSeed("135790");
    ASSERT_EQ(m()->verifiedPayPassword, String("135790"));
    auto cache = QXWalletMemoryCache::defaultCache();
    ASSERT_FALSE(cache->objectForKey(kQXWalletMobilePasswordCacheKey).isNil());
    ASSERT_FALSE(cache->objectForKey(kQXWalletMobileSeedCacheKey).isNil());

    m()->closeCashier();
    EXPECT_TRUE(m()->verifiedPayPassword.isNil());
    EXPECT_TRUE(cache->objectForKey(kQXWalletMobilePasswordCacheKey).isNil());
    EXPECT_TRUE(cache->objectForKey(kQXWalletMobileSeedCacheKey).isNil());
    fastForward(2);
    EXPECT_TRUE(got.empty());
    EXPECT_TRUE(m()->verifiedPayPassword.isNil());
}

TEST_F(PayMainResultsTest, CardAndPasswordNotifications) {
    showWalletScreen();
    post(kQXWalletBindCardNoPasswordSuccessedNotification);
    ASSERT_TRUE(host->last());
    EXPECT_EQ(host->last()->name, String("QXWalletBindSuccessed"));
    EXPECT_TRUE(runUntil([&] { return screens.find<QXWalletBaseViewController>() == nullptr; }, 5));

    // A found password keeps the wallet's screens.
    m()->setSdkRootController(screens.root);
    auto screen = showWalletScreen();
    m()->leaveQXWalletPaySDKAnimate = true;
    post(kQXWalletResetPasswordSuccessedNotification);
    EXPECT_EQ(host->last()->name, String("QXWalletResetPasswordSuccessed"));
    EXPECT_FALSE(m()->leaveQXWalletPaySDKAnimate);
    drain();
    EXPECT_EQ(screens.find<QXWalletBaseViewController>(), screen);

    post(kQXWalletResetPasswordFailedNotification);
    EXPECT_EQ(host->last()->name, String("QXWalletResetPasswordFailed"));
}

TEST_F(PayMainResultsTest, TheHostsPasswordCheckGetsThePasswordAndNothingKeepsIt) {
    user->hasPassword = true;
    std::vector<String> got;
    m()->checkPasswordWithRootVC([&](const String& p) { got.push_back(p); }, screens.root);
    auto page = waitFor<QXWalletPaymentPasswordViewController>();
    ASSERT_TRUE(page);
    EXPECT_EQ(page->viewModel()->passwordType, kQXWalletPasswordTypeCheck);
    EXPECT_EQ(m()->passwordVC, page);
    page->finishWithPassword(String());  // nothing typed: nothing happens
    EXPECT_TRUE(m()->verifiedPayPassword.isNil());
    page->finishWithPassword("135790");
    EXPECT_EQ(m()->verifiedPayPassword, String("135790"));
    EXPECT_TRUE(got.empty());  // the page closes first
    ASSERT_TRUE(runUntil([&] { return !got.empty(); }, 5));
    EXPECT_EQ(got, std::vector<String>{"135790"});
    EXPECT_EQ(m()->passwordVC, nullptr);
    EXPECT_TRUE(runUntil([&] { return screens.find<QXWalletPaymentPasswordViewController>() == nullptr; }, 5));
    m()->resetData();
    EXPECT_TRUE(m()->verifiedPayPassword.isNil());

    // Without a password the block hears nil at once.
    user->hasPassword = false;
    m()->checkPasswordWithRootVC([&](const String& p) { got.push_back(p); }, screens.root);
    ASSERT_EQ(got.size(), 2u);
    EXPECT_TRUE(got[1].isNil());
}

TEST_F(PayMainResultsTest, TheHostsVerifyAndChangeEntriesKeepTheirContract) {
    user->hasPassword = true;
    String verified;
    m()->externalVerPasswordWithRootVCVerificationTypeBlock(screens.root, 5, [&](const String& p) { verified = p; });
    auto page = waitFor<QXWalletPaymentPasswordViewController>();
    ASSERT_TRUE(page);
    EXPECT_EQ(page->viewModel()->verificationType, 5);
    page->finishWithPassword("135790");
    EXPECT_EQ(verified, String("135790"));
    EXPECT_TRUE(m()->verifiedPayPassword.isNil());  // handed to the host only
    EXPECT_EQ(m()->passwordVC, nullptr);
    EXPECT_TRUE(runUntil([&] { return screens.find<QXWalletPaymentPasswordViewController>() == nullptr; }, 5));

    std::vector<bool> changed;
    m()->externalModifyPasswordWithRootVCBlock(screens.root, [&](bool ok) { changed.push_back(ok); });
    page = waitFor<QXWalletPaymentPasswordViewController>();
    ASSERT_TRUE(page);
    EXPECT_EQ(page->viewModel()->passwordType, kQXWalletPasswordTypeModify);
    page->finishModify(true);
    EXPECT_EQ(changed, std::vector<bool>{true});

    user->hasPassword = false;
    m()->externalModifyPasswordWithRootVCBlock(screens.root, [&](bool ok) { changed.push_back(ok); });
    EXPECT_EQ(changed, (std::vector<bool>{true, false}));
}

TEST_F(PayMainResultsTest, WithoutPayDependsOnTheKindOfCardFlow) {
    auto someCard = card(2, true);
    user->hasPassword = false;
    EXPECT_TRUE(m()->getWithoutPayWithBindCard(kQXWalletCardRequestTypeAddCardWithoutPay, someCard));
    EXPECT_TRUE(m()->getWithoutPayWithBindCard(kQXWalletCardRequestTypeFindPassword, nullptr));
    EXPECT_FALSE(m()->getWithoutPayWithBindCard(kQXWalletCardRequestTypeFindPassword, someCard));
    EXPECT_TRUE(m()->getWithoutPayWithBindCard(kQXWalletCardRequestTypeAddCardAndPay, nullptr));
    user->hasPassword = true;
    EXPECT_FALSE(m()->getWithoutPayWithBindCard(kQXWalletCardRequestTypeAddCardAndPay, nullptr));
    EXPECT_FALSE(m()->getWithoutPayWithBindCard(kQXWalletCardRequestTypePayWithCard, someCard));
}

TEST_F(PayMainResultsTest, TheCardUpdatePageFillsTheCardFromTheBoundOneOrOpensWithoutCard) {
    auto bound = card(2, true);
    bound->card_no = "6222020000000001";
    bound->bankName = "沙箱储蓄银行";
    bound->phone_number = "13800000001";
    addCard(bound);
    auto given = QXWalletCardInfo::create();
    given->card_no = "6222020000000001";
    given->phone_number = "13900000000";
    auto item = QXWalletMethodsOfPayItem::create();
    m()->enterCardInfoUpdateVCPayPwdNeedCompleteWithPayItemExtendParamWithRootVC(
        given, "135790", px::Dictionary{{"need_cvv2", "1"}, {"need_valid_date", "0"}}, item, px::Dictionary{{"k", "v"}},
        screens.root);
    drain();
    EXPECT_EQ(screens.find<QXWalletCardElementsViewController>(), nullptr);  // not before 0.5 s
    auto form = waitFor<QXWalletCardElementsViewController>();
    ASSERT_TRUE(form);
    auto vm = form->viewModel();
    EXPECT_EQ(vm->cardInfoRequestType, kQXWalletCardRequestTypePayWithCard);
    ASSERT_EQ(vm->selectedCardInfo, given);
    EXPECT_EQ(given->bankName, String("沙箱储蓄银行"));
    EXPECT_EQ(given->phone_number, String("13900000000"));  // what was given stays
    EXPECT_TRUE(given->needCompleteCvv);
    EXPECT_FALSE(given->needCompleteDate);
    EXPECT_EQ(vm->payItem, item);
    EXPECT_EQ(item->selectedBandCard, given);
    EXPECT_EQ(vm->extendParam["k"], px::Value("v"));
    EXPECT_EQ(form->myTitleLabel()->text(), String("更新卡信息"));
    EXPECT_EQ(m()->verifiedPayPassword, String("135790"));

    auto unknown = QXWalletCardInfo::create();
    unknown->card_no = "6222029999999999";
    m()->setSdkRootController(screens.root);
    m()->enterCardInfoUpdateVCPayPwdNeedCompleteWithPayItemExtendParamWithRootVC(unknown, String(), px::Dictionary(),
                                                                                 nullptr, px::Value(), screens.root);
    std::shared_ptr<QXWalletCardElementsViewController> second;
    runUntil(
        [&] {
            auto found = screens.find<QXWalletCardElementsViewController>();
            auto nav = found ? found->navigationController() : nullptr;
            second =
                nav ? std::dynamic_pointer_cast<QXWalletCardElementsViewController>(nav->topViewController()) : nullptr;
            return second && second != form;
        },
        5);
    ASSERT_TRUE(second);
    EXPECT_EQ(second->viewModel()->selectedCardInfo, nullptr);
}

TEST_F(PayMainResultsTest, ResultPages) {
    // A result dictionary with icode 1 shows the in-progress type.
    auto show = QXWalletPayResultShowInfoItem::create();
    m()->qxWalletShowPayResultViewControllerWithRootVC(
        px::Dictionary{{"icode", 1}, {"toastMsg", "处理中"}, {"showInfoItem", px::ObjectRef(show)}}, screens.root);
    auto page = waitFor<QXWalletPaymentResultViewController>();
    ASSERT_TRUE(page);
    EXPECT_EQ(page->viewModel()->type(), 2);
    EXPECT_EQ(page->viewModel()->desc(), String("处理中"));
    EXPECT_EQ(page->viewModel()->showInfos(), show);
    EXPECT_FALSE(page->viewModel()->isBSC);

    // A small B-scan-C pay shows its result on the root's navigation.
    auto item = QXWalletBScanCSmallAmoutItem::create();
    item->res_pay_amount = "90";
    item->res_total_amount = "100";
    item->notify = "done";
    item->paytype_info = px::MutableArray::create();
    item->paytype_info->addObject(px::Array{String("余额"), String("90")});
    item->paytype_info->addObject(px::Array{});
    EXPECT_TRUE(m()->qxWalletBSCPayMainEnterSuccessWithSmallAmountItem(item));
    runUntil(
        [&] { return screens.nav->topViewController() != screens.root && screens.nav->viewControllers().size() >= 2; },
        5);
    auto bsc = std::dynamic_pointer_cast<QXWalletPaymentResultViewController>(screens.nav->topViewController());
    ASSERT_TRUE(bsc);
    auto vm = bsc->viewModel();
    EXPECT_TRUE(vm->isBSC);
    EXPECT_EQ(vm->type(), 1);
    EXPECT_EQ(vm->desc(), String("done"));
    ASSERT_TRUE(vm->showInfos());
    EXPECT_EQ(vm->showInfos()->cash_amount, String("90"));
    ASSERT_EQ(vm->showInfos()->order_info->count(), 1u);  // no discount line
    EXPECT_EQ(vm->showInfos()->order_info->objectAtIndex(0).as<QXWalletPayResultPayInfoItem>()->desc,
              String("订单金额"));
    ASSERT_EQ(vm->showInfos()->paytype_info->count(), 2u);
    auto first = vm->showInfos()->paytype_info->objectAtIndex(0).as<QXWalletPayResultPayInfoItem>();
    EXPECT_EQ(first->desc, String("余额"));
    EXPECT_EQ(first->amount, String("90"));
    EXPECT_TRUE(vm->showInfos()->paytype_info->objectAtIndex(1).as<QXWalletPayResultPayInfoItem>()->desc.isNil());
}

TEST_F(PayMainResultsTest, TheHostsSMSPageForwardsItsResult) {
    px::Value got;
    m()->externalEnterSMSVerificationVcodeVCWithRootVCTokenTransdDiRecvCardNumRecvPhoneNumberWithBlock(
        screens.root, "tok", "t-1", "6222", "13800000001", [&](const px::Value& v) { got = v; });
    auto page = waitFor<QXWalletSMSVerificationCodeViewController>();
    ASSERT_TRUE(page);
    auto vm = page->verficationCodeViewModel();
    EXPECT_EQ(vm->verifyicationVCIntoType, 4);
    EXPECT_EQ(vm->sms_token, String("tok"));
    EXPECT_EQ(vm->trans_di, String("t-1"));
    EXPECT_EQ(vm->recv_card_num, String("6222"));
    EXPECT_EQ(vm->payItem->selectedBandCard->phone_number, String("13800000001"));
    vm->unBindCardBlock(px::Value("ok"));
    EXPECT_EQ(got, px::Value("ok"));
}

TEST_F(PayMainResultsTest, TheNavigationEnvironmentPushesOrPresents) {
    auto inNav = QXWTEnviroment::createWithDoorViewConroller(screens.root);
    EXPECT_EQ(inNav->rootNavigationController(), screens.nav);
    auto next = px::ui::ViewController::create();
    inNav->bigbangWithViewController(next);
    runUntil([&] { return screens.nav->topViewController() == next; }, 5);
    EXPECT_EQ(screens.nav->topViewController(), next);

    auto door = px::ui::ViewController::create();
    auto alone = QXWTEnviroment::createWithDoorViewConroller(door);
    ASSERT_TRUE(alone->rootNavigationController());
    EXPECT_TRUE(alone->rootNavigationController()->viewControllers().empty());
    auto shown = px::ui::ViewController::create();
    alone->bigbangWithViewController(shown);
    runUntil([&] { return door->presentedViewController() != nullptr; }, 5);
    auto presented = std::dynamic_pointer_cast<px::ui::NavigationController>(door->presentedViewController());
    ASSERT_TRUE(presented);
    EXPECT_EQ(presented, alone->rootNavigationController());
    EXPECT_EQ(presented->topViewController(), shown);
}

}  // namespace
