#pragma once
#include <cctype>
#include <string>

#include <gtest/gtest.h>

#include <sandbox/WalletCrypto.h>
#include <px/storage/UserDefaults.h>
#include <px/testing/TestSession.h>

#include <sandbox/Digests.h>
#include "../commonlogic/TulvanWalletRequestTestSupport.h"
#include "commonlogic/Utils/TulvanWalletCommonLogicConstant.h"

#include "security/Utils/Encrypt/LibPolarssl/TulvanWalletEncrypt.h"

namespace qxw::testsupport {

// Reads back what the client encrypted with its session key, as the sandbox server reads it, and
// computes the password digests the server checks, with the server's own digest code (not the
// client's helpers). The fixture sets the session key.
class EncryptedFieldReader {
protected:
    // A field the client encrypted, as plain text (nil when it does not decrypt).
    px::String dec(const px::Value& v) const {
        return v.isString() ? sandbox::WalletCrypto::decrypt(v.string(), sessionKey_) : px::String();
    }
    static px::String md5(const px::String& s) { return sandbox::md5Hex(s.utf8()); }
    static px::String up(const px::String& s) {
        std::string text = s.utf8();
        for (char& c : text) c = char(std::toupper(static_cast<unsigned char>(c)));
        return text;
    }
    // The password digests as the server checks them.
    static px::String unsalted(const px::String& p) { return sandbox::unsaltedPasswordDigest(p.utf8()); }
    static px::String salted(const px::String& p, const px::String& seed) {
        return sandbox::saltedPasswordDigest(p.utf8(), seed.utf8());
    }

    px::String sessionKey_;
};

// A session whose encrypted request fields are read back as the sandbox server reads them.
class PayRequestTest : public px::testing::SessionTest, protected EncryptedFieldReader {
protected:
    static constexpr const char* kHost = "https://pay.example.test/";

    void SetUp() override {
        SessionTest::SetUp();
        server_ = sandbox::WalletCrypto::loadTestKeys();
        ASSERT_TRUE(server_);
        sessionKey_ = server_->unwrapSessionKey(TulvanWalletEncrypt::safePayGetPW());
        ASSERT_FALSE(sessionKey_.isEmpty());
        startContextWithPayHosts(kHost);
    }

    std::shared_ptr<sandbox::WalletCrypto> server_;
};

}  // namespace qxw::testsupport
