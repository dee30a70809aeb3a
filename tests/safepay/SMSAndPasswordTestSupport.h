#pragma once
#include <memory>
#include <vector>

#include <gtest/gtest.h>

#include <px/dispatch/NotificationCenter.h>

#include "CardPasswordTestSupport.h"
#include "PayMainFlowTestSupport.h"

#include "commonlogic/Logic/Manager/QXWalletUserInfoManager.h"
#include "commonlogic/UI/Models/QXWalletCardInfo.h"
#include "commonlogic/UI/Models/QXWalletOrderInfo.h"
#include "commonlogic/UI/Models/QXWalletUserInfo.h"
#include "commonlogic/UI/Models/QXWalletUserResultInfo.h"
#include "commonlogic/UI/Models/UserConsumptionInfoItem.h"
#include "safepay/Logic/Manager/QXWalletPayMainManager.h"
#include "safepay/Logic/Models/QXWalletMethodsOfPayItem.h"

namespace qxw::testsupport {

// A session against the sandbox payment server whose current user info is the one the server
// answers for the logged-in sandbox user ("alice" has a payment password, "bob" none), with the
// host's screens as the pay root and a recording host delegate.
class SandboxUserTest : public CardPasswordTest {
protected:
    static constexpr const char* kBobToken = "sandbox-login-bob";

    void SetUp() override {
        CardPasswordTest::SetUp();
        host = RecordingPayHost::create();
        mm()->setDelegate(host);
        mm()->setSdkRootController(screens.root);
    }
    void TearDown() override {
        for (auto& token : observers_) px::dispatch::NotificationCenter::defaultCenter()->removeObserver(token);
        CardPasswordTest::TearDown();
    }
    static std::shared_ptr<QXWalletPayMainManager> mm() { return QXWalletPayMainManager::getInstance(); }
    static std::shared_ptr<QXWalletUserInfo> user() {
        return QXWalletUserInfoManager::shareUserInfoManager()->currentUserInfo();
    }

    // Logs in as the sandbox user of the token and fetches that user's info from the server.
    void signIn(const char* token) {
        login_->setToken(token);
        QXWalletUserInfoManager::shareUserInfoManager()->updateCurrentUserInfo(nullptr);
        std::shared_ptr<QXWalletUserResultInfo> answer;
        QXWalletUserInfoManager::shareUserInfoManager()->fetchUserInfoBlock(
            nullptr, [&](const std::shared_ptr<QXWalletUserResultInfo>& r) { answer = r; });
        ASSERT_TRUE(runUntil([&] { return answer != nullptr; }, 30));
        ASSERT_EQ(answer->resultCode, 0) << answer->retMsg.utf8();
        ASSERT_TRUE(user());
    }

    // A new card as the card form hands it on (the sandbox's debit bank).
    static std::shared_ptr<QXWalletCardInfo> newCard(const char* number = "6217000011112222") {
        auto c = QXWalletCardInfo::create();
        c->card_no = number;
        c->cardType = 2;
        c->bankCode = "SBDB";
        c->accountBankCode = "SBDB01";
        c->trueName = "王小明";
        c->identity_code = "110101199001011234";
        c->phone_number = "13800000009";
        return c;
    }
    // A pay item whose selected card is the card and whose amounts are given in cents.
    static std::shared_ptr<QXWalletMethodsOfPayItem> payItemWith(const std::shared_ptr<QXWalletCardInfo>& card,
                                                                 const char* balance = "0",
                                                                 const char* easypay = "1000",
                                                                 const char* total = "1000") {
        auto item = QXWalletMethodsOfPayItem::create();
        item->selectedBandCard = card;
        item->userConsumptionItem = UserConsumptionInfoItem::create();
        item->userConsumptionItem->setBalance_pay_amount(balance);
        item->userConsumptionItem->setEasypay_amount(easypay);
        item->userConsumptionItem->total_amount = total;
        return item;
    }
    // The running order of the pay main manager.
    static void runningOrder(const char* orderNo, const char* total = "1000") {
        auto order = QXWalletOrderInfo::create();
        order->order_no = orderNo;
        order->sp_no = "sandbox-sp-1001";
        order->total_amount = total;
        // The order's own fields of the pay request, as the order string gave them.
        order->postInfoDic =
            px::Dictionary{{"order_no", orderNo}, {"sp_no", "sandbox-sp-1001"}, {"total_amount", total}};
        mm()->orderInfo = order;
        mm()->isDoPay = true;
    }
    // Counts the notifications of that name from now on.
    std::shared_ptr<int> countNotifications(const char* name) {
        auto count = std::make_shared<int>(0);
        observers_.push_back(px::dispatch::NotificationCenter::defaultCenter()->addObserver(
            name, nullptr, nullptr, [count](const px::dispatch::Notification&) { ++*count; }));
        return count;
    }

    HostScreens screens;
    std::shared_ptr<RecordingPayHost> host;

private:
    std::vector<px::ObjectRef> observers_;
};

}  // namespace qxw::testsupport
