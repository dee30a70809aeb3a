#include <gtest/gtest.h>

#include <px/base/Json.h>
#include <px/net/FormData.h>
#include <px/net/HTTPClient.h>
#include <px/net/TrustStore.h>
#include <px/net/URLRequest.h>
#include <sandbox/WalletCrypto.h>
#include <sandbox/LoopbackServer.h>
#include <px/testing/TestSession.h>

#include "security/Utils/Encrypt/LibPolarssl/TulvanWalletEncrypt.h"

using px::String;
using qxw::TulvanWalletEncrypt;

namespace {

class WireTest : public px::testing::SessionTest {};

// Fields encrypted under the session key cross HTTPS as form values; the server unwraps the key,
// reads them and answers a "_ec" field under the local key.
TEST_F(WireTest, EncryptedFormFieldsAndAnswerFieldsOverLoopback) {
    sandbox::LoopbackServer server;
    px::net::TrustStore::shared()->addCertificateAuthorityFile(sandbox::LoopbackServer::caPath());
    auto crypto = sandbox::WalletCrypto::loadTestKeys();
    ASSERT_TRUE(crypto);
    server.server().route("POST", "/wallet/fields", [crypto](const sandbox::Request& r) {
        String key = crypto->unwrapSessionKey(r.param("key"));
        String cookie = sandbox::WalletCrypto::decrypt(r.param("atbc"), key);
        if (cookie.isNil()) return sandbox::Reply::envelope(-1, "bad fields");
        px::Dictionary content;
        content.setObjectForKey(crypto->encryptWithLocalKey("seen " + cookie.utf8()), "echo_ec");
        return sandbox::Reply::envelope(0, "ok", content);
    });

    auto request = px::net::URLRequest::create(server.url("/wallet/fields"));
    request->setHTTPMethod("POST");
    request->setValueForHTTPHeaderField("application/x-www-form-urlencoded", "Content-Type");
    request->setHTTPBody(px::net::urlEncodedFormBody({{"atbc", TulvanWalletEncrypt::safePayEncrypt("QXUSS=t0k+en/=")},
                                                      {"key", TulvanWalletEncrypt::safePayGetPW()}}));
    px::net::HTTPURLResponseRef response;
    px::ErrorRef error;
    px::Data body = px::net::HTTPClient::shared()->sendSynchronousRequest(request, &response, &error);
    ASSERT_FALSE(body.isNil()) << (error ? error->localizedDescription().utf8() : "");
    px::Value answer = px::JSONSerialization::JSONObjectWithData(body);
    ASSERT_EQ(answer["ret"].stringValue(), "0") << body.utf8String();
    EXPECT_EQ(TulvanWalletEncrypt::safePayLocalDecrypt(answer["content"]["echo_ec"].string()), "seen QXUSS=t0k+en/=");
}

}  // namespace
