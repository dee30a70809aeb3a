#pragma once
#include <map>
#include <memory>
#include <vector>

#include <gtest/gtest.h>

#include <px/rt/ClassRegistry.h>
#include <px/storage/UserDefaults.h>
#include <px/ui/Make.h>
#include <px/ui/ViewController.h>

#include <sandbox/InterfaceRoutes.h>
#include "../commonlogic/TulvanWalletRequestTestSupport.h"
#include "commonlogic/Service/QXWalletSecurityCenterPrivacyService.h"
#include "foundation/Utils/Cache/QXWalletMemoryCache.h"
#include "foundation/Utils/Context/QXWalletApplication.h"
#include "foundation/Utils/Context/QXWalletApplicationDelegate.h"
#include "foundation/Utils/Context/QXWalletContext.h"
#include "portal/QXWalletSDKMainManager.h"
#include "portal/Utils/QXWalletBlockObject.h"
#include "qxwallet/QXWallet.h"

namespace qxw::testsupport {

// The launch options every started module got, by application delegate class.
struct ModuleLaunches {
    static std::vector<std::pair<px::String, px::Dictionary>>& all() {
        // One list for the whole process, shared by every TestModuleDelegate instantiation, so
        // entries outlive a test until someone clears them.
        static std::vector<std::pair<px::String, px::Dictionary>> launches;
        return launches;
    }
    static int count(const char* delegateClass) {
        int n = 0;
        // Each match adds 1: after launches of A, B and A, the count for A is 2.
        for (const auto& l : all()) n += l.first == delegateClass;
        return n;
    }
    static px::Dictionary last(const char* delegateClass) {
        // Searches from the newest entry back, so a module launched twice answers with its second
        // options. No launch gives an empty dictionary, just as a launch without options does;
        // count() tells the two apart.
        for (auto it = all().rbegin(); it != all().rend(); ++it)
            if (it->first == delegateClass) return it->second;
        return {};
    }
};

// A module's application delegate standing in for a wallet module: records its launch options and
// has no screen of its own.
template <const char* Name>
class TestModuleDelegate : public px::Object,
                           public QXWalletApplicationDelegate,
                           public QXWalletApplicationDelegate_applicationWillStartLaunchWithOptions {
public:
    // Name must be a character array with static storage, since a string literal cannot be a
    // template argument. Each such array makes a separate class.
    static constexpr const char* kClassName = Name;
    static std::shared_ptr<TestModuleDelegate> create() {
        return std::shared_ptr<TestModuleDelegate>(new TestModuleDelegate());
    }
    px::String className() const override { return Name; }
    px::ui::ViewControllerRef rootControllerInApplication(const QXWalletApplicationRef&) override { return nullptr; }
    void applicationWillStartLaunchWithOptions(const QXWalletApplicationRef&, const px::Dictionary& options) override {
        ModuleLaunches::all().emplace_back(Name, options);
    }
    static void registerClass() {
        // Registered under the same Name that className() answers and the launch log stores, so a
        // lookup by name and the log agree.
        px::rt::ClassBuilder<TestModuleDelegate>(Name, "NSObject")
            .protocol(kQXWalletApplicationDelegateProtocol)
            .registerClass();
    }

private:
    TestModuleDelegate() = default;
};

// The host: its screen, its delegate and its login.
class PortalHost : public px::ui::ViewController,
                   public QXWalletSDKMainManagerDelegate,
                   public QXWalletPrivacyHostDelegateSource {
public:
    // Login state is the token alone, judged by nil: setting the token to a nil string logs the
    // host out.
    bool isLogin() override { return !token.isNil(); }
    void loginWithDelegateWithController(const px::ObjectRef& d, const px::ObjectRef&) override {
        // Nothing logs in here: the request is only noted, and a test finishes it by setting the
        // token and messaging this delegate. The pointer is weak, so lock it and check before use.
        loginDelegate = d;
        ++loginsStarted;
    }
    void onLoginChanaged(const px::Value&) override {}
    px::Value QXWalletLoginInfo(const px::String&) override {
        // Logged out answers an empty value; a token "t1" answers the uid "uid-t1".
        if (token.isNil()) return px::Value();
        return px::Dictionary{{"qxuss", token}, {"uid", px::String("uid-") + token}};
    }
    px::String QXWalletLoginSToken(const px::String&) override { return px::String(); }
    int getLoginType() override { return 0; }
    void handleWalletErrorWithCode(int) override {}
    // shared_from_this needs the host to be owned by a shared_ptr already, so never put one on the
    // stack.
    px::ObjectRef privacyHostDelegate() override { return std::static_pointer_cast<px::Object>(shared_from_this()); }

    px::String token;
    std::weak_ptr<px::Object> loginDelegate;
    int loginsStarted = 0;
};

// The sandbox payment server with the portal routes, a host that is logged in as alice, and the
// manager wired to both.
class PortalServerTest : public WalletServerTest {
protected:
    void SetUp() override {
        WalletServerTest::SetUp();  // every class registered, the context started on the sandbox hosts
        interface_ = sandbox::InterfaceRoutes::install(server_->server(), routes_);
        ASSERT_TRUE(interface_);
        // The log is static, so launches from earlier tests would otherwise be counted in this
        // one.
        ModuleLaunches::all().clear();
        hostScreen = px::ui::make<PortalHost>();
        hostScreen->token = kAliceToken;
        manager = QXWalletSDKMainManager::getInstance();
    }
    void TearDown() override {
        // The manager comes from getInstance() and outlasts the fixture, so it must let go of this
        // test's host.
        manager->setDelegate(nullptr);
        manager->setRootViewController(nullptr);
        // The routes were installed on the base fixture's server, so they are released before the
        // base tears down.
        interface_.reset();
        WalletServerTest::TearDown();
    }

    static std::shared_ptr<QXWalletContext> context() { return QXWalletContext::sharedContext(); }

    std::shared_ptr<sandbox::InterfaceRoutes> interface_;
    std::shared_ptr<PortalHost> hostScreen;
    QXWalletSDKMainManagerRef manager;
};

}  // namespace qxw::testsupport
