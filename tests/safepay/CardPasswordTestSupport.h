#pragma once
#include <functional>
#include <memory>

#include <sandbox/CardRoutes.h>
#include <sandbox/PasswordRoutes.h>
#include "PayRequestTestSupport.h"
#include "PayServerTestSupport.h"

#include "commonlogic/Utils/QXWTNetwork/QXWTRspModel.h"
#include "safepay/RealNameAuth/Model/QXWalletAuthUserModel.h"
#include "safepay/RealNameAuth/RealNameAuthClasses.h"
#include "security/Utils/Encrypt/LibPolarssl/TulvanWalletEncrypt.h"

namespace qxw::testsupport {

// A session talking to the sandbox payment server with its pay, card and password routes, that
// can read back what the client encrypted with its session key.
class CardPasswordTest : public PayServerTest, protected EncryptedFieldReader {
protected:
    void SetUp() override {
        PayServerTest::SetUp();
        // The answer models read by name.
        QXWTRspModel::registerClass();
        registerRealNameAuthClasses();
        sessionKey_ = routes_->crypto().unwrapSessionKey(TulvanWalletEncrypt::safePayGetPW());
        ASSERT_FALSE(sessionKey_.isEmpty());
    }

    // Runs the loop until `done` is set (time-bounded).
    bool settled(const bool& done, double seconds = 30) {
        return runUntil([&done] { return done; }, seconds);
    }
};

}  // namespace qxw::testsupport
