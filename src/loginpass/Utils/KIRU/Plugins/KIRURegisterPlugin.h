#pragma once
#include <memory>

#include <px/base/String.h>
#include <px/dispatch/Timer.h>
#include <px/ui/MessageComposeViewController.h>
#include <px/ui/ViewController.h>

#include "accountlib/Bridge/KIRUPlugin.h"

namespace qxw {

// Registration by an SMS the user sends: the page's "action_fast_reg" opens the message composer
// with a one-time text for the account server's registration number; once it is sent, the
// server is asked every 5 s whether that text made an account, within a budget of 30 lowered by 5
// per check. The account found logs in; polling stops when the screen leaves.
class KIRURegisterPlugin : public KIRUPlugin, public px::ui::MessageComposeViewControllerDelegate {
public:
    static std::shared_ptr<KIRURegisterPlugin> create();
    void init() override;

    px::ui::ViewControllerRef webViewController() const { return webViewController_.lock(); }
    void setWebViewController(const px::ui::ViewControllerRef& vc) { webViewController_ = vc; }
    px::ui::ViewRef mainWebView() const { return mainWebView_.lock(); }
    void setMainWebView(const px::ui::ViewRef& v) { mainWebView_ = v; }

    void action_fast_reg(const KIRUInvokeCommandRef& command);
    void startCheck();
    void stopCheck();
    void checkRegister();
    void cancelAllRequest();
    static px::String uuid();
    void messageComposeViewControllerDidFinishWithResult(
        const std::shared_ptr<px::ui::MessageComposeViewController>& controller,
        px::ui::MessageComposeResult result) override;

    const px::String& smsContent() const { return smsContent_; }
    double reqStartTime() const { return reqStartTime_; }
    long repeatCount() const { return repeatCount_; }
    const px::dispatch::TimerRef& checkTimer() const { return checkTimer_; }

    // The account server's number that registers by SMS (a setting of the build).
    static px::String registrationSMSNumber();

    px::String className() const override { return "KIRURegisterPlugin"; }

protected:
    KIRURegisterPlugin() = default;

private:
    // Whether the hosting screen is still on screen (on a navigation stack or presented).
    bool screenStays() const;

    std::weak_ptr<px::ui::ViewController> webViewController_;
    std::weak_ptr<px::ui::View> mainWebView_;
    px::String smsContent_;
    double reqStartTime_ = 0;
    long repeatCount_ = 0;
    px::dispatch::TimerRef checkTimer_;
};

inline constexpr const char* kKIRUFastRegUnsupportedText = "本设备不支持上行短信注册";
inline constexpr const char* kKIRUFastRegWaitingText = "注册中";

}  // namespace qxw
