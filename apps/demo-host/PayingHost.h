#pragma once
#include <string>

#include <px/base/String.h>
#include <px/base/Value.h>
#include <px/ui/ViewController.h>

#include <qxwallet/QXWalletSDKMainManagerDelegate.h>

namespace demo {

// The demo host's order of 1.00 at the sandbox's merchant "sandbox-sp-1001", numbered `number`
// (the sandbox takes an order once, so each launch that pays names one of its own).
inline std::string demoOrderInfo(const std::string& number) {
    return "order_no=" + number + "&sp_no=sandbox-sp-1001&total_amount=100&goods_name=%E6%B2%99%E7%AE%B1&sign=c2lnbg==";
}

// The host's screen and delegate, logged in as the sandbox user alice; it keeps the first pay
// result the SDK reports.
class PayingHost : public px::ui::ViewController,
                   public qxw::QXWalletSDKMainManagerDelegate,
                   public qxw::QXWalletSDKMainManagerDelegate_QXWalletPayResultWithCodePayDesc {
public:
    static constexpr const char* kLoginToken = "sandbox-login-alice";

    bool isLogin() override { return true; }
    void loginWithDelegateWithController(const px::ObjectRef&, const px::ObjectRef&) override {}
    void onLoginChanaged(const px::Value&) override {}
    px::Value QXWalletLoginInfo(const px::String&) override {
        return px::Dictionary{{"qxuss", kLoginToken}, {"uid", "20260001"}, {"displayname", "alice"}};
    }
    px::String QXWalletLoginSToken(const px::String&) override { return px::String(); }
    int getLoginType() override { return 0; }
    void handleWalletErrorWithCode(int) override {}
    void QXWalletPayResultWithCodePayDesc(int c, const px::String& text) override {
        if (answered) return;
        answered = true;
        code = c;
        desc = text;
    }

    bool answered = false;
    int code = -1;
    px::String desc;
};

}  // namespace demo
