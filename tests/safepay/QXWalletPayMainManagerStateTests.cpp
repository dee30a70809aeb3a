#include <gtest/gtest.h>

#include "QXWalletPayMainManagerTestSupport.h"
#include "commonlogic/UI/Models/PayPostInfoItem.h"
#include "commonlogic/UI/Models/QXWalletMiscItem.h"
#include "commonlogic/UI/Models/QXWalletOrderInfo.h"
#include "commonlogic/UI/Models/SpItem.h"
#include "commonlogic/UI/Models/UserConsumptionInfoItem.h"
#include "foundation/Utils/Cache/QXWalletMemoryCache.h"
#include "safepay/Logic/Manager/QXWalletPayMainManager.h"
#include "safepay/Logic/Models/QXWalletMethodsOfPayItem.h"
#include "safepay/Logic/Models/QXWalletOriginalAoumtItem.h"
#include "safepay/Utils/Public/QXWalletPaySDKPublic.h"

using namespace qxw;
using px::String;

namespace {

class QXWalletPayMainManagerStateTest : public testsupport::PaySessionTest {
protected:
    QXWalletPayMainManagerRef m() { return QXWalletPayMainManager::getInstance(); }
    // A manager in the middle of a pay.
    void fillState() {
        auto mm = m();
        mm->orderInfo = QXWalletOrderInfo::create();
        mm->orderInfoEncode = "order_no=1&total_amount=100";
        mm->setMoney("1.00");
        mm->deposit_amount = "500";
        mm->postInfoDic = px::Dictionary{{"k", "v"}};
        mm->isExternalSetPassword = true;
        mm->externalVerPassword = true;
        mm->consumptionItem = UserConsumptionInfoItem::create();
        mm->payPostInfoItem = PayPostInfoItem::create();
        mm->orgAoumtItem = QXWalletOriginalAoumtItem::create();
        mm->miscItem = QXWalletMiscItem::create();
        mm->spItem = SpItem::create();
        mm->promotionText = "promo";
        mm->requestType = 11;
        mm->isDoPay = true;
        mm->verifiedPayPassword = "135790";
        auto cache = QXWalletMemoryCache::defaultCache();
        cache->setObjectForKey(String("t1"), kQXWalletPageTransIdKey);
        cache->setObjectForKey(String("sp1"), kQXWalletPageSpNoKey);
        cache->setObjectForKey(String("o1"), kQXWalletPageOrderNoKey);
        QXWalletPaySDKPublic::CachePwdSeed("135790");
    }
};

TEST_F(QXWalletPayMainManagerStateTest, ResetClearsThePayAndItsSecretsButKeepsWhatRestartsIt) {
    fillState();
    m()->resetData();
    auto mm = m();
    EXPECT_EQ(mm->orderInfo, nullptr);
    EXPECT_TRUE(mm->deposit_amount.isNil());
    EXPECT_EQ(mm->postInfoDic.count(), 0u);
    EXPECT_FALSE(mm->isExternalSetPassword);
    EXPECT_FALSE(mm->externalVerPassword);
    EXPECT_EQ(mm->consumptionItem, nullptr);
    EXPECT_EQ(mm->payPostInfoItem, nullptr);
    EXPECT_EQ(mm->orgAoumtItem, nullptr);
    EXPECT_EQ(mm->miscItem, nullptr);
    EXPECT_EQ(mm->requestType, 0);
    // The typed password and the cached digest and seed end with the flow.
    EXPECT_TRUE(mm->verifiedPayPassword.isNil());
    auto cache = QXWalletMemoryCache::defaultCache();
    EXPECT_TRUE(cache->objectForKey(kQXWalletMobilePasswordCacheKey).isNil());
    EXPECT_TRUE(cache->objectForKey(kQXWalletMobileSeedCacheKey).isNil());
    EXPECT_TRUE(cache->objectForKey(kQXWalletPageTransIdKey).isNil());
    EXPECT_TRUE(cache->objectForKey(kQXWalletPageSpNoKey).isNil());
    // Kept: the order string, the amount, the merchant, the flags of the entry, the user.
    EXPECT_EQ(cache->objectForKey(kQXWalletPageOrderNoKey), px::Value("o1"));
    EXPECT_EQ(mm->orderInfoEncode, String("order_no=1&total_amount=100"));
    EXPECT_EQ(mm->money(), String("1.00"));
    EXPECT_EQ(QXWalletPaySDKPublic::sharePublic()->money(), String("1.00"));
    EXPECT_NE(mm->spItem, nullptr);
    EXPECT_EQ(mm->promotionText, String("promo"));
    EXPECT_TRUE(mm->isDoPay);
    EXPECT_EQ(QXWalletUserInfoManager::shareUserInfoManager()->currentUserInfo(), user);
}

TEST_F(QXWalletPayMainManagerStateTest, ResetDropsTheUserOfABindOrVerifyFlow) {
    struct Case {
        bool bindCardUser;
        int32_t intoType;
        bool dropped;
    };
    for (const Case& c :
         {Case{false, kQXWalletIntoTypePay, false}, Case{true, kQXWalletIntoTypePay, true},
          Case{false, kQXWalletIntoTypeVerifyCard, true}, Case{false, kQXWalletIntoTypeBindCard, false}}) {
        SCOPED_TRACE(c.intoType);
        user->isBindCardUser = c.bindCardUser;
        QXWalletUserInfoManager::shareUserInfoManager()->updateCurrentUserInfo(user);
        m()->intoType = c.intoType;
        m()->resetData();
        EXPECT_EQ(QXWalletUserInfoManager::shareUserInfoManager()->currentUserInfo() == nullptr, c.dropped);
    }
}

TEST_F(QXWalletPayMainManagerStateTest, CardQueriesAndPayItemReadTheCurrentUser) {
    EXPECT_FALSE(m()->isHaveAvailableCard());
    EXPECT_FALSE(m()->hasSavingCard());
    auto credit = card(1, true), savingOff = card(2, false);
    addCard(credit);
    addCard(savingOff);
    EXPECT_TRUE(m()->isHaveAvailableCard());
    EXPECT_TRUE(m()->hasSavingCard());
    auto savings = m()->deleteCreditCard();
    ASSERT_EQ(savings->count(), 1u);
    EXPECT_EQ(savings->objectAtIndex(0).as<QXWalletCardInfo>(), savingOff);
    EXPECT_EQ(user->bandCardArray->count(), 2u);  // a new array; the user's cards stay

    m()->consumptionItem = UserConsumptionInfoItem::create();
    m()->payPostInfoItem = PayPostInfoItem::create();
    user->composite = px::MutableArray::create();
    auto item = m()->getPayItem();
    EXPECT_EQ(item->userConsumptionItem, m()->consumptionItem);
    EXPECT_EQ(item->payPostInfoItem, m()->payPostInfoItem);
    EXPECT_EQ(item->bindCardArray, user->bandCardArray);
    EXPECT_EQ(item->compositeArr, user->composite);
}

TEST_F(QXWalletPayMainManagerStateTest, DelegateScreenBecomesTheRootOnlyWithoutOne) {
    auto screen = px::ui::ViewController::create();
    m()->setDelegate(screen);
    m()->ensureRootController();
    EXPECT_EQ(m()->sdkRootController(), screen);
    auto other = px::ui::ViewController::create();
    m()->setDelegate(other);
    m()->ensureRootController();
    EXPECT_EQ(m()->sdkRootController(), screen);
    m()->setDelegate(nullptr);
}

TEST_F(QXWalletPayMainManagerStateTest, PageMarkAndTrackerMarkWithoutTracker) {
    m()->cashierPageMark();
    EXPECT_EQ(QXWalletMemoryCache::defaultCache()->objectForKey(kQXWalletPageTypeKey), px::Value("cashier"));
    m()->trackerPayEventMark();                    // no tracker service: nothing happens
    EXPECT_FALSE(m()->isSupportFingerprintPay());  // no fingerprint settings: off
}

TEST_F(QXWalletPayMainManagerStateTest, SupportedBanksAddressCarriesThePayState) {
    user->user_id = "u 1";
    auto mm = m();
    mm->orderInfo = QXWalletOrderInfo::create();
    mm->orderInfo->sp_no = "sp9";
    mm->orderInfo->total_amount = "100";
    mm->payPostInfoItem = PayPostInfoItem::create();
    mm->payPostInfoItem->easyPayPostInfo = px::Dictionary{{"service", "easypay"}};
    const std::string paying =
        QXWalletPaySDKPublic::checkPaySupportBankCardURLWithDebitOnlyWithRequestTypeWithBalanceCharge(true, 3, false)
            .utf8();
    const std::string page = "/content/mywallet/h5/query_bank_list.html";
    ASSERT_NE(paying.find(page), std::string::npos) << paying;
    EXPECT_EQ(paying.substr(paying.find(page) + page.size()),
              "?debit_only=1&buyer_user_id=u%201&source_flag=3&seller_user_id=&trans_need_to_pay=&service=easypay"
              "&sp_no=sp9&total_amount=100&request_type=3");
    EXPECT_EQ(paying.rfind("https://", 0), 0u);
    const std::string adding =
        QXWalletPaySDKPublic::checkPaySupportBankCardURLWithDebitOnlyWithRequestTypeWithBalanceCharge(false, 11, true)
            .utf8();
    EXPECT_EQ(adding.find("sp_no"), std::string::npos);
    EXPECT_EQ(adding.find("total_amount"), std::string::npos);
    EXPECT_EQ(adding.find("debit_only"), std::string::npos);
}

}  // namespace
