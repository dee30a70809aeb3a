/*
 * Brings up the sandbox account server with its login, configuration and native routes, and fills
 * the library's shared manager with the test app's identity. Set-up runs from the base fixture to
 * the routes to configure(), and a simulated relaunch repeats just the parts that belong to the
 * app. Tests read what happened from the statistics pings on the server side and from recorded
 * notifications on the app side.
 */
#pragma once
#include <memory>

#include <px/dispatch/NotificationCenter.h>

#include <sandbox/AccountConfigRoutes.h>
#include <sandbox/AccountLoginRoutes.h>
#include <sandbox/AccountNativeRoutes.h>
#include "AccountTestSupport.h"
#include "accountlib/Manager/KIRUMainManager.h"

namespace qxw::testsupport {

// The account server with its login interfaces, and the library configured as the sandbox's
// test app (app id "1", tpl "qxwalletsdk", the test app key).
class AccountLoginTest : public AccountServerTest {
protected:
    // The base SetUp has to run first, because it creates the server that server() dereferences.
    void SetUp() override {
        AccountServerTest::SetUp();
        loginRoutes_ = sandbox::AccountLoginRoutes::install(server().server());
        configRoutes_ = sandbox::AccountConfigRoutes::install(server().server());
        nativeRoutes_ = sandbox::AccountNativeRoutes::install(server().server());
        configure();
    }
    // Kept apart from SetUp because relaunchApp() needs the same values set again.
    void configure() {
        auto m = KIRUMainManager::sharedManager();
        m->setAppid(sandbox::AccountLoginRoutes::kAppId);
        m->setAppkey(sandbox::AccountLoginRoutes::kAppKey);
        m->setTpl("qxwalletsdk");
        m->setAppName("Test Host");
        m->setImei("000000000000000");
    }
    // Relaunches the app (same device and files) and configures it again.
    void relaunchApp() {
        // The order matters: the relaunch comes first, then the test CA and host names are put
        // back, then the manager is filled. The routes are not installed again, since the fixture
        // still owns the server.
        relaunch();
        connectToServer();
        configure();
    }
    // The three accessors dereference pointers that SetUp fills, so they cannot be used before it
    // has run.
    sandbox::AccountLoginRoutes& loginRoutes() { return *loginRoutes_; }
    sandbox::AccountConfigRoutes& configRoutes() { return *configRoutes_; }
    sandbox::AccountNativeRoutes& nativeRoutes() { return *nativeRoutes_; }
    // The "name" of each statistics ping received so far, with its "na_err_code" when it has one
    // ("sslerr_view -9814").
    std::vector<std::string> pingNames() const {
        std::vector<std::string> out;
        for (const auto& ping : configRoutes_->pings()) {
            // The two fields are gathered separately, so their order in the query does not matter.
            // The code carries its own leading space, so a ping without one yields the bare name,
            // such as "sslerr_config".
            std::string name, code;
            for (const auto& [k, v] : ping) {
                if (k == "name") name = v.utf8();
                if (k == "na_err_code") code = " " + v.utf8();
            }
            out.push_back(name + code);
        }
        return out;
    }
    static const sandbox::AccountLoginRoutes::Account& alice() { return sandbox::AccountLoginRoutes::accounts()[0]; }

    // Records the login notifications posted while it lives.
    struct Notifications {
        // Holding the posted object by shared pointer keeps it alive for checks made after the
        // post.
        std::vector<std::pair<px::String, std::shared_ptr<px::Object>>> seen;
        std::vector<px::ObjectRef> tokens;
        // The callbacks capture this, so a recorder must stay where it was constructed and not be
        // copied.
        Notifications() {
            auto c = px::dispatch::NotificationCenter::defaultCenter();
            for (const char* name : {"kLoginSucceedNotification", "kUnsharedLoginSucceedNotification",
                                     "kLoginFailNotification", "kFillUnameSucceedNotification", "kLogOutNotification"})
                tokens.push_back(c->addObserver(name, nullptr, nullptr, [this](const px::dispatch::Notification& n) {
                    seen.emplace_back(n.name, n.object);
                }));
        }
        // Without the removal, a later post would write into a destroyed recorder.
        ~Notifications() {
            for (auto& t : tokens) px::dispatch::NotificationCenter::defaultCenter()->removeObserver(t);
        }
        // Names come in the order of arrival with repeats kept, so a comparison also catches a
        // notification posted twice.
        std::vector<px::String> names() const {
            std::vector<px::String> out;
            for (const auto& s : seen) out.push_back(s.first);
            return out;
        }
    };

private:
    std::shared_ptr<sandbox::AccountLoginRoutes> loginRoutes_;
    std::shared_ptr<sandbox::AccountConfigRoutes> configRoutes_;
    std::shared_ptr<sandbox::AccountNativeRoutes> nativeRoutes_;
};

}  // namespace qxw::testsupport
