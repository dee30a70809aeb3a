#pragma once
// A host that leaves the login to the wallet: its screen and SDK delegate, shown in a window
// under its own navigation controller, with the SDK main manager pointed at it.
#include <string>
#include <utility>
#include <vector>

#include <px/base/Format.h>
#include <px/ui/Make.h>
#include <px/ui/NavigationController.h>
#include <px/ui/Window.h>

#include "../accountlib/AccountLoginTestSupport.h"
#include "foundation/Utils/Context/QXWalletUIStackManager/QXWalletUIStackLoader.h"
#include "foundation/Utils/Context/QXWalletUIStackManager/QXWalletUIStackNavigationController.h"
#include "foundation/Utils/Context/QXWalletUIStackManager/QXWalletUIStackRootViewController.h"
#include "portal/QXWalletSDKMainManager.h"

namespace qxw::testsupport {

// The host's screen and SDK delegate: logged out and with no login of its own, it notes the pay
// results it hears and how often it was asked to log the user in.
class LoggedOutHostScreen : public px::ui::ViewController,
                            public QXWalletSDKMainManagerDelegate,
                            public QXWalletSDKMainManagerDelegate_QXWalletPayResultWithCodePayDesc {
public:
    bool isLogin() override { return false; }
    void loginWithDelegateWithController(const px::ObjectRef&, const px::ObjectRef&) override { ++hostAsked; }
    void onLoginChanaged(const px::Value&) override {}
    px::Value QXWalletLoginInfo(const px::String&) override { return px::Value(); }
    px::String QXWalletLoginSToken(const px::String&) override { return px::String(); }
    int getLoginType() override { return 0; }
    void handleWalletErrorWithCode(int) override {}
    void QXWalletPayResultWithCodePayDesc(int code, const px::String& desc) override {
        results.emplace_back(code, desc);
    }
    // The results heard, each as "<code> <description>".
    std::vector<std::string> resultTexts() const {
        std::vector<std::string> texts;
        for (const auto& [code, desc] : results) texts.push_back(px::format("%d %@", code, desc).utf8());
        return texts;
    }
    int hostAsked = 0;
    std::vector<std::pair<int, px::String>> results;
};

class WalletHostTest : public AccountLoginTest {
protected:
    // The host's screen in a window, given to the SDK main manager.
    void showTheHost() {
        host = px::ui::make<LoggedOutHostScreen>();
        host->setTitle("Host");
        nav = px::ui::NavigationController::createWithRootViewController(host);
        window = px::ui::Window::create();
        window->setRootViewController(nav);
        window->makeKeyAndVisible();
        manager = QXWalletSDKMainManager::getInstance();
        manager->setRootViewController(host);
    }
    void closeTheHost() {
        manager->setRootViewController(nullptr);
        manager->setDelegate(nullptr);
        window->setRootViewController(nullptr);
        window->setHidden(true);
        nav.reset();
        window.reset();
        drain();
    }
    // The screen in front: the wallet's top screen while a wallet flow is embedded, else the host's.
    px::ui::ViewControllerRef front() const {
        auto top = nav->topViewController();
        auto root = std::dynamic_pointer_cast<QXWalletUIStackRootViewController>(top);
        if (root && root->loader() && root->loader()->navigationController())
            return root->loader()->navigationController()->topViewController();
        return top;
    }

    std::shared_ptr<LoggedOutHostScreen> host;
    px::ui::NavigationControllerRef nav;
    px::ui::WindowRef window;
    QXWalletSDKMainManagerRef manager;
};

}  // namespace qxw::testsupport
