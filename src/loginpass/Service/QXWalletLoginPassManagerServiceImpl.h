#pragma once
#include <memory>

#include <px/base/Object.h>
#include <px/base/Value.h>
#include <px/rt/ClassRegistry.h>
#include <px/ui/ViewController.h>

#include <qxwallet/QXWalletSDKLoginDelegate.h>
#include <qxwallet/QXWalletUserInfoManagerDelegate.h>

#include "accountlib/Manager/KIRUMainManagerDelegate.h"
#include "loginpass/Service/QXWalletLoginPassManagerService.h"

namespace qxw {

class KIRULoginViewController;

// The wallet's login over the account library: configures the library at start-up, answers the
// wallet's login questions (state, session token, login info, stoken), opens the login screen,
// logs out, and turns the library's login events into the SDK's login messages. Main thread.
class QXWalletLoginPassManagerServiceImpl : public px::Object,
                                            public QXWalletLoginPassManagerService,
                                            public QXWalletUserInfoManagerDelegate_isLogin,
                                            public QXWalletUserInfoManagerDelegate_loginWithDelegateWithController,
                                            public QXWalletUserInfoManagerDelegate_onLoginChanaged,
                                            public QXWalletUserInfoManagerDelegate_QXWalletLoginInfo,
                                            public QXWalletUserInfoManagerDelegate_QXWalletLoginSToken,
                                            public QXWalletUserInfoManagerDelegate_getLoginType,
                                            public QXWalletUserInfoManagerDelegate_handleWalletErrorWithCode,
                                            public QXWalletUserInfoManagerDelegate_logout,
                                            public KIRUMainManagerDelegate,
                                            public KIRUMainManagerDelegate_didLoginSucceed {
    PX_CLASS("QXWalletLoginPassManagerServiceImpl")
    static std::shared_ptr<QXWalletLoginPassManagerServiceImpl> create();
    // The instance the wallet talks to: the launch's, nil before its first start.
    static std::shared_ptr<QXWalletLoginPassManagerServiceImpl> sharedEmbeddedLoginService();

    // Service role.
    void start() override;
    bool checkLoginPassService() override { return true; }
    px::ObjectRef getLoginDelegate() override { return self<px::Object>(); }

    // Login-delegate role.
    bool isLogin() override;
    px::String getLoginToken();
    int getLoginType() override { return 0; }
    px::Value QXWalletLoginInfo(const px::String& tpl) override;
    px::String QXWalletLoginSToken(const px::String& tpl) override;
    void loginWithDelegateWithController(const px::ObjectRef& delegate, const px::ObjectRef& controller) override;
    void login(const px::ObjectRef& sender);
    void logout(const px::Value& sender) override;
    void handleWalletErrorWithCode(int code) override;
    void onLoginChanaged(const px::Value&) override {}
    void pushWalletViewControllerIsOnlyPresentVCWithAnimated(const px::ui::ViewControllerRef& vc, bool onlyPresent,
                                                             bool animated);

    // Account-library delegate role.
    void kiruManagerDidLoginSucceed(const std::shared_ptr<KIRUMainManager>& manager,
                                    const KIRULoginModelRef& model) override;
    void kiruManagerDidRegistVerified(const std::shared_ptr<KIRUMainManager>& manager,
                                      const KIRULoginModelRef& model) override;
    void kiruManagerDidLogOut(const std::shared_ptr<KIRUMainManager>& manager, const KIRULoginModelRef& model) override;
    void kiruManagerDidLoginFail(const std::shared_ptr<KIRUMainManager>&, const KIRULoginModelRef&) override {}
    void kiruManagerDidFillUnameSucceed(const std::shared_ptr<KIRUMainManager>&, const KIRULoginModelRef&) override {}
    void kiruManagerDidOauthLoginSucceed(const std::shared_ptr<KIRUMainManager>&, const KIRULoginModelRef&) override {}

    // The account environment this launch's settings ask for (see the decisions log).
    static int environmentTypeFromSettings();

    std::shared_ptr<px::Object> sdkLoginDelegate() const { return sdkLoginDelegate_.lock(); }
    px::ui::ViewControllerRef loginFromVC() const { return loginFromVC_.lock(); }
    const std::shared_ptr<KIRULoginViewController>& loginWebViewController() const { return loginWebViewController_; }

protected:
    QXWalletLoginPassManagerServiceImpl() = default;

private:
    void initPass();
    void becomeLibraryDelegate();
    void returnToLoginFromVC();
    void closeLoginScreen();
    void tellLoginSucceeded(const KIRULoginModelRef& model);
    void tellLoginViewDidDisappear(const KIRULoginModelRef& model);

    std::weak_ptr<px::Object> sdkLoginDelegate_;
    std::weak_ptr<px::ui::ViewController> loginFromVC_;
    std::shared_ptr<KIRULoginViewController> loginWebViewController_;
};

}  // namespace qxw
