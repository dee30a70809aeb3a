#pragma once
#include <memory>

#include "CardPasswordTestSupport.h"
#include "commonlogic/Logic/Manager/QXWalletUserInfoManager.h"
#include "commonlogic/UI/Models/QXWalletCardInfo.h"
#include "commonlogic/UI/Models/QXWalletUserInfo.h"
#include "safepay/Logic/Manager/QXWalletPayMainManager.h"

namespace qxw::testsupport {

// The card form's tests: a signed-in login with the pay state cleared, and a current user
// the test sets up; the user is gone again after each test.
class CardElementsTest : public CardPasswordTest {
protected:
    void SetUp() override {
        CardPasswordTest::SetUp();
        installPrivacyService();  // the current user info belongs to the login
        QXWalletPayMainManager::getInstance()->resetData();
    }
    void TearDown() override {
        QXWalletUserInfoManager::shareUserInfoManager()->updateCurrentUserInfo(nullptr);
        CardPasswordTest::TearDown();
    }
    // The current user: with or without a payment password, a known name, bound cards, and a
    // mobile number when one is given.
    std::shared_ptr<QXWalletUserInfo> setUser(bool password, const char* name = "", int boundCards = 0,
                                              const char* mobile = nullptr) {
        auto u = QXWalletUserInfo::create();
        u->hasPassword = password;
        u->trueName = name;
        u->identityType = "1";
        u->identityCode = "110101199001011234";
        if (mobile) u->mobileNumber = mobile;
        u->bandCardArray = px::MutableArray::create();
        for (int i = 0; i < boundCards; ++i) u->bandCardArray->addObject(px::Value(QXWalletCardInfo::create()));
        QXWalletUserInfoManager::shareUserInfoManager()->updateCurrentUserInfo(u);
        return u;
    }
};

}  // namespace qxw::testsupport
