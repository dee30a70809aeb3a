#pragma once
#include <memory>
#include <utility>
#include <vector>

#include <sandbox/FingerprintRoutes.h>
#include "../security/OTPTestSupport.h"
#include "SMSAndPasswordScreenTestSupport.h"
#include "foundation/Utils/Cache/QXWalletMemoryCache.h"
#include "safepay/Logic/Models/QXWalletPayResultShowInfoItem.h"
#include "safepay/UI/Controllers/Public/Result/QXWTResultViewModel.h"
#include "safepay/UI/Controllers/Public/Result/QXWalletPaymentResultViewController.h"
#include "safepay/UI/Models/Result/QXWalletPayResultBusinessResultItem.h"
#include "safepay/UI/Models/Result/QXWalletPayResultPayInfoItem.h"
#include "safepay/Utils/Public/QXWalletPaySDKPublic.h"

namespace qxw::testsupport {

// The result page against the sandbox server: the signed-in sandbox user "alice" names the
// per-user counters, the fingerprint routes are watched, and the host's screens are in a window.
class ResultScreenTest : public SandboxScreenTest {
protected:
    void SetUp() override {
        SandboxScreenTest::SetUp();
        QXWalletPaySDKPublic::sharePublic()->setHostDelegateSource(login_);
        fingerprint = sandbox::FingerprintRoutes::install(server_->server(), routes_);
        otp = FakeOTPLoginSource::installForUid(session(), "uid-alice");
    }
    void TearDown() override {
        fingerprint.reset();
        SandboxScreenTest::TearDown();
    }

    // A per-user counter's user-defaults key for alice, written out by hand.
    static px::String aliceKey(const char* name) { return px::String("uid-sandbox-login-alice_") + name; }
    static long long stored(const char* name) {
        return px::storage::UserDefaults::standardUserDefaults()->integerForKey(aliceKey(name));
    }
    static void store(const char* name, long long value) {
        px::storage::UserDefaults::standardUserDefaults()->setIntegerForKey(value, aliceKey(name));
    }
    // The cashier's mark of a pay made with the payment password.
    static void paidWithPassword(bool yes = true) {
        if (yes) QXWalletMemoryCache::defaultCache()->setObjectForKey(px::String("1"), "need_pay_password");
        else QXWalletMemoryCache::defaultCache()->removeObjectForKey("need_pay_password");
    }

    static std::shared_ptr<QXWalletPayResultPayInfoItem> line(const char* desc, const char* amount = nullptr) {
        auto item = QXWalletPayResultPayInfoItem::create();
        item->desc = desc;
        if (amount) item->amount = amount;
        return item;
    }
    using Lines = std::vector<std::shared_ptr<QXWalletPayResultPayInfoItem>>;
    static std::shared_ptr<px::MutableArray> lines(const Lines& items) {
        auto list = px::MutableArray::create();
        for (const auto& i : items) list->addObject(i);
        return list;
    }
    static std::shared_ptr<QXWalletPayResultShowInfoItem> showItem(const Lines& orders, const Lines& payTypes,
                                                                   const char* cash = nullptr) {
        auto show = QXWalletPayResultShowInfoItem::create();
        show->order_info = lines(orders);
        show->paytype_info = lines(payTypes);
        if (cash) show->cash_amount = cash;
        return show;
    }

    // Pushes a result page for the view model and lets it appear.
    std::shared_ptr<QXWalletPaymentResultViewController> open(const std::shared_ptr<QXWTResultViewModel>& vm) {
        auto page = QXWalletPaymentResultViewController::createWithVM(vm);
        show(page);
        return page;
    }

    std::shared_ptr<sandbox::FingerprintRoutes> fingerprint;
    std::shared_ptr<FakeOTPLoginSource> otp;
};

}  // namespace qxw::testsupport
