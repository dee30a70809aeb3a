/*
 * Gives payment tests a session with a fake privacy provider and a current user whose card list
 * and account exist but are empty. The user goes to the shared user info manager and is also kept
 * in a field, through which a test fills it before it calls the code under test.
 */
#pragma once
#include <memory>

#include <px/testing/TestSession.h>

#include "../commonlogic/QXWalletUserInfoTestSupport.h"
#include "commonlogic/Logic/Manager/QXWalletUserInfoManager.h"
#include "commonlogic/UI/Models/QXWalletAccountInfo.h"
#include "commonlogic/UI/Models/QXWalletCardInfo.h"
#include "commonlogic/UI/Models/QXWalletUserInfo.h"
#include "qxwallet/QXWallet.h"

namespace qxw::testsupport {

// A session with a logged-in user whose user info the test fills.
class PaySessionTest : public px::testing::SessionTest {
protected:
    void SetUp() override {
        px::testing::SessionTest::SetUp();
        qxw::registerAll();
        privacy = FakePrivacy::install();
        user = QXWalletUserInfo::create();
        user->bandCardArray = px::MutableArray::create();
        user->account = QXWalletAccountInfo::create();
        QXWalletUserInfoManager::shareUserInfoManager()->updateCurrentUserInfo(user);
    }
    // A card comes out selected whatever its type and state, so a test that needs an unselected
    // one must clear isSelected itself.
    static std::shared_ptr<QXWalletCardInfo> card(int32_t type, bool usable, bool needComplete = false) {
        auto c = QXWalletCardInfo::create();
        c->cardType = type;
        c->card_state = usable;
        c->needComplete = needComplete;
        c->isSelected = true;
        return c;
    }
    // Relies on the array made in SetUp(); cards keep the order of the calls.
    void addCard(const std::shared_ptr<QXWalletCardInfo>& c) { user->bandCardArray->addObject(c); }

    std::shared_ptr<FakePrivacy> privacy;
    std::shared_ptr<QXWalletUserInfo> user;
};

}  // namespace qxw::testsupport
