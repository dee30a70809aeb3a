#pragma once
#include <memory>

#include <gtest/gtest.h>

#include <px/crypto/X509Certificate.h>
#include <px/net/HostMap.h>
#include <px/net/TrustStore.h>
#include <sandbox/LoopbackServer.h>
#include <px/storage/Keychain.h>
#include <px/system/App.h>
#include <px/testing/PeerApp.h>
#include <px/testing/TestSession.h>

#include <sandbox/AccountRoutes.h>

namespace qxw::testsupport {

// The keychain group the apps of the test team share their logins in.
inline constexpr const char* kShareAccessGroup = "TEAM.uqg.vpplix.cdgoqHgcedYlevohi";

// Info values of a test app of the team.
inline px::Dictionary accountAppInfo(const char* bundleId = "com.tulvan.testhost",
                                     const char* displayName = "Test Host") {
    px::Dictionary info = px::testing::TestSession::defaultInfo();
    info.setObjectForKey(bundleId, px::system::kInfoIdentifier);
    info.setObjectForKey(displayName, px::system::kInfoDisplayName);
    return info;
}

// Another app of the team on the test's device, entitled to the shared group.
inline px::testing::PeerAppRef teamApp(const px::testing::TestSession& ts, const char* bundleId,
                                       const char* displayName) {
    return px::testing::PeerApp::create(ts, accountAppInfo(bundleId, displayName), {}, {kShareAccessGroup});
}

// A time inside the validity of the sandbox's certificates (made when the build ran): an hour
// after the login certificate starts.
inline double certificateTime() {
    auto cert = px::crypto::X509Certificate::fromFile(sandbox::Server::loginCertificatePath());
    return cert ? cert->notBefore().timeIntervalSince1970() + 3600 : px::testing::kDefaultMockStart;
}

// A session whose app may use the shared group, with the sandbox's account server on its
// named hosts over HTTPS (test CA trusted).
class AccountServerTest : public px::testing::SessionTest {
protected:
    px::testing::TestSessionOptions sessionOptions() const override {
        px::testing::TestSessionOptions o;
        o.info = accountAppInfo();
        o.keychainAccessGroups = {kShareAccessGroup};
        o.mockStart = certificateTime();
        return o;
    }
    void SetUp() override {
        px::testing::SessionTest::SetUp();
        server_ = std::make_unique<sandbox::LoopbackServer>(serverOptions());
        accountRoutes_ = sandbox::AccountRoutes::install(server_->server());
        connectToServer();
    }
    // The server's options (a test that watches plain http asks for the plain listener).
    virtual sandbox::Options serverOptions() const { return {}; }
    void TearDown() override {
        server_.reset();
        px::testing::SessionTest::TearDown();
    }
    // Trust and host names of the sandbox (again after a relaunch).
    void connectToServer() {
        ASSERT_TRUE(px::net::TrustStore::shared()->addCertificateAuthorityFile(sandbox::LoopbackServer::caPath()));
        server_->mapNamedHosts();
    }
    sandbox::LoopbackServer& server() { return *server_; }
    sandbox::AccountRoutes& accountRoutes() { return *accountRoutes_; }

private:
    std::unique_ptr<sandbox::LoopbackServer> server_;
    std::shared_ptr<sandbox::AccountRoutes> accountRoutes_;
};

}  // namespace qxw::testsupport
