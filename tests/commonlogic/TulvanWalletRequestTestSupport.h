#pragma once
#include <memory>
#include <mutex>
#include <thread>
#include <utility>
#include <vector>

#include <gtest/gtest.h>

#include <px/base/Json.h>
#include <px/dispatch/Queue.h>
#include <px/net/TrustStore.h>
#include <sandbox/PaymentRoutes.h>
#include <px/storage/UserDefaults.h>
#include <sandbox/LoopbackServer.h>
#include <px/testing/TestSession.h>

#include "commonlogic/Logic/Manager/QXWalletUserInfoManager.h"
#include "commonlogic/Logic/Manager/QXWalletUserInfoManagerDelegate.h"
#include "commonlogic/Service/QXWalletSecurityCenterPrivacyService.h"
#include "commonlogic/Service/QXWalletSecurityCenterPrivacyServiceImpl.h"
#include "foundation/Utils/Context/QXWalletContext.h"
#include "commonlogic/Utils/NetWork/TulvanWalletRequest.h"
#include "commonlogic/Utils/TulvanWalletCommonLogicConstant.h"
#include "qxwallet/QXWallet.h"

namespace qxw::testsupport {

// What one submission to the network client got back.
struct RequestOutcome {
    int successes = 0;
    int failures = 0;
    px::Value answer;
    px::ErrorRef error;
    bool onMain = true;
    bool done() const { return successes + failures > 0; }
};

// The runtime context runs the launch's run-once services when it is first made, and the host
// configuration among them points the pay hosts at the public servers. A test that talks to its
// own server starts the context first and then sets its hosts, so that no later start-up
// rewrites them in the middle of the test.
inline void startContextWithPayHosts(const px::String& httpsHost, const px::String& httpHost = px::String()) {
    QXWalletContextGet();
    auto defaults = px::storage::UserDefaults::standardUserDefaults();
    defaults->setObjectForKey(httpsHost, kQXWalletPayApiHttpsHostKey);
    if (!httpHost.isNil()) defaults->setObjectForKey(httpHost, kQXWalletPayApiHttpHostKey);
}

// A host's login delegate: login information for the current token (its uid is "uid-" and the
// token), and whether it was ever asked off the main thread. It is also where the privacy
// service finds the host's delegate.
class FakeLogin : public px::Object,
                  public QXWalletUserInfoManagerDelegate_isLogin,
                  public QXWalletUserInfoManagerDelegate_QXWalletLoginInfo,
                  public QXWalletPrivacyHostDelegateSource {
public:
    px::ObjectRef privacyHostDelegate() override { return shared_from_this(); }
    static std::shared_ptr<FakeLogin> create() { return std::shared_ptr<FakeLogin>(new FakeLogin()); }
    bool isLogin() override { return !token().isNil(); }
    px::Value QXWalletLoginInfo(const px::String&) override {
        std::lock_guard<std::mutex> g(mutex_);
        askedOffMain_ = askedOffMain_ || !px::dispatch::isMainThread();
        if (token_.isNil()) return px::Value();
        return px::Dictionary{{"qxuss", token_}, {"stoken", sToken_}, {"uid", px::String("uid-") + token_}};
    }
    void setToken(px::String token, px::String sToken = px::String()) {
        std::lock_guard<std::mutex> g(mutex_);
        token_ = std::move(token);
        sToken_ = std::move(sToken);
    }
    px::String token() const {
        std::lock_guard<std::mutex> g(mutex_);
        return token_;
    }
    bool askedOffMain() const {
        std::lock_guard<std::mutex> g(mutex_);
        return askedOffMain_;
    }

private:
    FakeLogin() = default;
    mutable std::mutex mutex_;
    px::String token_, sToken_;
    bool askedOffMain_ = false;
};

// A request whose hooks answer what it was made with.
class TestRequest : public TulvanWalletRequest {
public:
    static std::shared_ptr<TestRequest> create(px::String url, int32_t method = kTulvanWalletMethodPOST,
                                               px::Value params = px::Value(), px::String getText = px::String()) {
        auto r = std::shared_ptr<TestRequest>(new TestRequest());
        r->init();
        r->url_ = std::move(url);
        r->setRequestMethod(method);
        r->params_ = std::move(params);
        r->getText_ = std::move(getText);
        return r;
    }
    px::String requestURL() override { return url_; }
    px::Value requestParams() override { return params_; }
    px::String requestGetParamsString() override { return getText_.isNil() ? px::String::empty() : getText_; }

private:
    TestRequest() = default;
    px::String url_;
    px::Value params_;
    px::String getText_;
};

// A session talking to the sandbox payment server on loopback HTTPS: the pay hosts point at it,
// its test CA is trusted, the payment routes are installed and a fake host login is signed in
// as the sandbox user "alice".
class WalletServerTest : public px::testing::SessionTest {
protected:
    static constexpr const char* kAliceToken = "sandbox-login-alice";

    void SetUp() override {
        SessionTest::SetUp();
        server_ = std::make_unique<sandbox::LoopbackServer>();
        ASSERT_TRUE(px::net::TrustStore::shared()->addCertificateAuthorityFile(sandbox::LoopbackServer::caPath()));
        routes_ = sandbox::PaymentRoutes::install(server_->server());
        ASSERT_TRUE(routes_);
        // Every class registered, as after any test of the program that registers them, so a
        // case behaves alike alone and in a whole run.
        qxw::registerAll();
        useSandboxHosts();
        login_ = FakeLogin::create();
        login_->setToken(kAliceToken);
        QXWalletUserInfoManager::shareUserInfoManager()->setDelegate(login_);
    }
    // The privacy service, finding the host's delegate in the fake login (so the login id
    // follows the login).
    void installPrivacyService() {
        privacy_ = QXWalletSecurityCenterPrivacyServiceImpl::create();
        privacy_->setHostDelegateSource(login_);
        ASSERT_TRUE(QXWalletContextGet()->registerServiceForName(privacy_, kQXWalletSecurityCenterPrivacyServiceName));
    }
    void TearDown() override {
        QXWalletUserInfoManager::shareUserInfoManager()->setDelegate(nullptr);
        SessionTest::TearDown();
        routes_.reset();
        server_.reset();
    }

    // Starts the context (again after a relaunch) and points the pay hosts at the server; the SDK
    // version and channel the start-up writes are set to the test's too.
    void useSandboxHosts() {
        startContextWithPayHosts(host(),
                                 px::String("http://127.0.0.1:") + px::String(std::to_string(server_->port())) + "/");
        auto defaults = px::storage::UserDefaults::standardUserDefaults();
        defaults->setObjectForKey("3.2.1", "QXWalletSDKVersion");
        defaults->setObjectForKey("sandbox", "QXWalletSDKChannelID");
    }
    px::String host() const { return server_->baseURL() + "/"; }
    px::String url(const char* path) const { return server_->url(path); }

    // A route that keeps every request it gets and answers `body` as JSON text.
    void recordingRoute(const char* method, const char* path, std::string body = R"({"ret":"0","msg":"ok"})",
                        int status = 200) {
        server_->server().route(method, path, [this, body, status](const sandbox::Request& r) {
            {
                std::lock_guard<std::mutex> g(recordedMutex_);
                recorded_.push_back(r);
            }
            sandbox::Reply reply;
            reply.status = status;
            reply.body = px::Data::fromString(body);
            return reply;
        });
    }
    std::vector<sandbox::Request> recorded() {
        std::lock_guard<std::mutex> g(recordedMutex_);
        return recorded_;
    }
    sandbox::Request lastRecorded() {
        std::lock_guard<std::mutex> g(recordedMutex_);
        return recorded_.empty() ? sandbox::Request() : recorded_.back();
    }

    std::unique_ptr<sandbox::LoopbackServer> server_;
    std::shared_ptr<sandbox::PaymentRoutes> routes_;
    std::shared_ptr<FakeLogin> login_;
    std::shared_ptr<QXWalletSecurityCenterPrivacyServiceImpl> privacy_;

private:
    std::mutex recordedMutex_;
    std::vector<sandbox::Request> recorded_;
};

}  // namespace qxw::testsupport
