#pragma once
#include <cstdint>
#include <memory>

#include <px/base/Object.h>
#include <px/base/String.h>
#include <px/base/URL.h>
#include <px/base/Value.h>
#include <px/rt/ClassRegistry.h>

namespace qxw {

class QXWalletPayWebViewController;

// The command scheme of the web cashier page and its two commands.
inline constexpr const char* kQXWalletPayWebCommandScheme = "tulvanwalletsimplepay";
inline constexpr const char* kQXWalletPayWebCloseHost = "close_view";
inline constexpr const char* kQXWalletPayWebSuccessHost = "success_notify";
// The report's key of the web cashier screen (only while it still stands in a navigation).
inline constexpr const char* kQXWalletPayWebDismissVCKey = "dissmissVC";
// Pay codes and texts of the report.
inline constexpr int32_t kQXWalletPayWebCodeSuccess = 0;
inline constexpr int32_t kQXWalletPayWebCodeProcessing = 1;
inline constexpr int32_t kQXWalletPayWebCodeFailed = 2;
inline constexpr const char* kQXWalletPayWebSuccessDesc = "成功";
inline constexpr const char* kQXWalletPayWebProcessingDesc = "支付处理中";
inline constexpr const char* kQXWalletPayWebFailedDesc = "支付失败";
// How long after the screen has left the report goes out.
inline constexpr double kQXWalletPayWebReportDelay = 0.25;
// The overall deadline of the notify call.
inline constexpr double kQXWalletPayWebNotifyTimeout = 15.0;

// What the web cashier page says through its command URLs, and the report to the host once the
// screen has gone.
//
// "tulvanwalletsimplepay://close_view" closes the screen; "tulvanwalletsimplepay://success_notify
// ?notify_url=<percent-encoded URL>" says the page has paid: the notify URL is called (only an
// https URL of a configured payment host) and the payment server's result query is asked. The
// host hears of a success only once that query has confirmed the pay; a page that announced
// success without confirmation is reported as still processing (code 1), a page that never did as
// failed (code 2). Main thread only.
class QXWalletPayWebHandler : public px::Object {
    PX_CLASS("QXWalletPayWebHandler")
    static std::shared_ptr<QXWalletPayWebHandler> create();
    static void registerClass();
    virtual void init();

    // The page has announced a successful pay.
    bool paySuccess() const { return paySuccess_; }
    // The server's result query has confirmed the pay.
    bool payConfirmed() const { return payConfirmed_; }
    std::shared_ptr<QXWalletPayWebViewController> enviromentWebViewController() const {
        return enviromentWebViewController_.lock();
    }
    void setEnviromentWebViewController(const std::shared_ptr<QXWalletPayWebViewController>& vc) {
        enviromentWebViewController_ = vc;
    }
    // The parameters of the last success command, as the URL carried them (still percent-encoded).
    const px::Dictionary& resultInfos() const { return resultInfos_; }

    // Whether the URL is one of the two commands (scheme and host compared exactly).
    static bool isCommandURL(const px::URLRef& url);
    // Handles a command: YES for close and success, NO for any other URL.
    bool handleURL(const px::URLRef& url);
    // Asks the screen to close.
    void handleCloseViewWithInfo(const px::Dictionary& info);
    // Records the success, calls the notify URL and asks for the pay's result.
    void handleNotifySuccessWithInfos(const px::Dictionary& infos);
    // Sends the report to the pay main manager's delegate (once): QXWalletPaySuccessed with code 0
    // after a confirmed success or 1 after an unconfirmed one, else QXWalletPayFailed with code 2.
    void notifyDelegate();
    // The report after the screen has left: kQXWalletPayWebReportDelay later, and, while the
    // result query still runs, once it has answered.
    void scheduleReport();
    bool hasReported() const { return reported_; }
    // The report as it would go now.
    std::shared_ptr<px::MutableDictionary> outcomeReport() const;

protected:
    QXWalletPayWebHandler() = default;

private:
    void callNotifyURL(const px::String& encoded);
    void queryPayResult(const px::Dictionary& infos);
    void reportWhenSettled();

    bool paySuccess_ = false;
    bool payConfirmed_ = false;
    bool queryRunning_ = false;
    bool reportWaiting_ = false;
    bool reportScheduled_ = false;
    bool reported_ = false;
    std::weak_ptr<QXWalletPayWebViewController> enviromentWebViewController_;
    px::Dictionary resultInfos_;
};

using QXWalletPayWebHandlerRef = std::shared_ptr<QXWalletPayWebHandler>;

}  // namespace qxw
