#pragma once
#include <functional>
#include <memory>

#include "../commonlogic/TulvanWalletRequestTestSupport.h"
#include "../apps/sandbox-server/src/CardRoutes.h"
#include "../apps/sandbox-server/src/PasswordRoutes.h"
#include "../apps/sandbox-server/src/PayRoutes.h"

#include "commonlogic/Utils/QXWTNetwork/QXWTRspModel.h"
#include "safepay/RealNameAuth/Model/QXWalletAuthUserModel.h"
#include "security/Utils/Encrypt/LibPolarssl/TulvanWalletEncrypt.h"

namespace qxw::testsupport {

// A session talking to the sandbox payment server with its pay, card and password routes, that
// can read back what the client encrypted with its session key.
class CardPasswordTest : public WalletServerTest {
protected:
    void SetUp() override {
        WalletServerTest::SetUp();
        // The answer models read by name.
        QXWTRspModel::registerClass();
        QXWalletAuthRepairDataModel::registerClass();
        QXWalletAuthPrePassInfoModel::registerClass();
        QXWalletAuthUserModel::registerClass();
        pay_ = px::sandbox::PayRoutes::install(server_->server(), routes_);
        ASSERT_TRUE(pay_);
        sessionKey_ = routes_->crypto().unwrapSessionKey(TulvanWalletEncrypt::safePayGetPW());
        ASSERT_FALSE(sessionKey_.isEmpty());
    }
    void TearDown() override {
        pay_.reset();
        WalletServerTest::TearDown();
    }
    // A field the client encrypted, as plain text (nil when it does not decrypt).
    px::String dec(const px::Value& v) const {
        return v.isString() ? px::sandbox::WalletCrypto::decrypt(v.string(), sessionKey_) : px::String();
    }
    static px::String md5(const px::String& s) { return TulvanWalletEncrypt::safePayMD5(s); }
    static px::String up(const px::String& s) { return TulvanWalletEncrypt::safepayCapitalString(s); }
    static px::String unsalted(const px::String& p) { return up(md5(up(md5(p)))); }
    static px::String salted(const px::String& p, const px::String& seed) { return up(md5(unsalted(p) + seed)); }

    // Runs the loop until `done` is set (time-bounded).
    bool settled(const bool& done, double seconds = 30) {
        return runUntil([&done] { return done; }, seconds);
    }

    std::shared_ptr<px::sandbox::PayRoutes> pay_;
    px::String sessionKey_;
};

}  // namespace qxw::testsupport
