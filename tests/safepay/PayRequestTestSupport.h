#pragma once
#include <gtest/gtest.h>

#include <px/sandbox/WalletCrypto.h>
#include <px/storage/UserDefaults.h>
#include <px/testing/TestSession.h>

#include "../commonlogic/TulvanWalletRequestTestSupport.h"
#include "commonlogic/Utils/TulvanWalletCommonLogicConstant.h"

#include "security/Utils/Encrypt/LibPolarssl/TulvanWalletEncrypt.h"

namespace qxw::testsupport {

// Reads back what the client encrypted with its session key, as the sandbox server reads it, and
// computes the password digests the server checks. The fixture sets the session key.
class EncryptedFieldReader {
protected:
    // A field the client encrypted, as plain text (nil when it does not decrypt).
    px::String dec(const px::Value& v) const {
        return v.isString() ? px::sandbox::WalletCrypto::decrypt(v.string(), sessionKey_) : px::String();
    }
    static px::String md5(const px::String& s) { return TulvanWalletEncrypt::safePayMD5(s); }
    static px::String up(const px::String& s) { return TulvanWalletEncrypt::safepayCapitalString(s); }
    // The password digests as the server checks them.
    static px::String unsalted(const px::String& p) { return up(md5(up(md5(p)))); }
    static px::String salted(const px::String& p, const px::String& seed) { return up(md5(unsalted(p) + seed)); }

    px::String sessionKey_;
};

// A session whose encrypted request fields are read back as the sandbox server reads them.
class PayRequestTest : public px::testing::SessionTest, protected EncryptedFieldReader {
protected:
    static constexpr const char* kHost = "https://pay.example.test/";

    void SetUp() override {
        SessionTest::SetUp();
        server_ = px::sandbox::WalletCrypto::loadTestKeys();
        ASSERT_TRUE(server_);
        sessionKey_ = server_->unwrapSessionKey(TulvanWalletEncrypt::safePayGetPW());
        ASSERT_FALSE(sessionKey_.isEmpty());
        startContextWithPayHosts(kHost);
    }

    std::shared_ptr<px::sandbox::WalletCrypto> server_;
};

}  // namespace qxw::testsupport
