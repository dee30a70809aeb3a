// The connectivity ping after each account page load, and the device-time alert it can raise.
#include <mutex>

#include <px/base/DateFormatter.h>
#include <px/base/Format.h>
#include <px/net/Errors.h>
#include <px/net/HTTPClient.h>
#include <px/system/Session.h>

#include "accountlib/Bridge/KIRUWebView.h"
#include "accountlib/Log/KIRULogService.h"
#include "accountlib/Login/KIRULoginParamManager.h"
#include "accountlib/Manager/KIRUMainManager.h"
#include "accountlib/Utils/KIRUURLFactory.h"

namespace qxw {

namespace {
constexpr double kPingTimeout = 15;
constexpr long kCertificateExpired = -9814;

// One date formatter for every web view of the launch, made when first needed.
struct AlertDateFormatter {
    static std::shared_ptr<AlertDateFormatter> create() { return std::make_shared<AlertDateFormatter>(); }
    // Guards both the lazy creation of the formatter and its use, since todayText formats while it
    // still holds the lock.
    std::mutex mutex;
    std::shared_ptr<px::DateFormatter> formatter;
};
px::String todayText() {
    auto holder = px::system::session().singleton<AlertDateFormatter>();
    std::lock_guard<std::mutex> lock(holder->mutex);
    if (!holder->formatter) holder->formatter = px::DateFormatter::create("yyyy年MM月dd日", "zh_CN");
    return holder->formatter->stringFromDate(px::Date::now());
}

// Both ends of the range count: -1200 and -1206 match, -1207 does not, and -2000 matches on its
// own.
bool isCertificateFailure(long code) { return (code <= -1200 && code >= -1206) || code == -2000; }
}  // namespace

void KIRUWebView::sendPing() {
    if (KIRUMainManager::sharedManager()->environmentType() != 1) return;
    if (!KIRULoginParamManager::sharedInstance()->httpsEnabled()) return;
    const px::String host = KIRUURLFactory::hostFor("norrgate", 1);
    if (host.isEmpty()) return;
    auto request = px::net::URLRequest::create("https://" + host + "/");
    // HEAD asks for no body, which suits a ping whose callback ignores response and data and
    // passes on only the error.
    request->setHTTPMethod("HEAD");
    request->setTimeoutInterval(kPingTimeout);
    // The request must not keep the view alive; if the view is gone when the answer comes, the
    // result is dropped.
    std::weak_ptr<KIRUWebView> weak = kiruSelf();
    px::net::HTTPClient::shared()->sendAsynchronousRequest(
        request, px::dispatch::QueueRef(),
        [weak](const px::net::HTTPURLResponseRef&, const px::Data&, const px::ErrorRef& error) {
            if (auto self = weak.lock()) self->handlePingError(error);
        });
}

// Works on two codes: the outer error's own code decides whether a failure is logged, while the
// SSL code from the underlying error decides on the alert. An error without an underlying one ends
// here, unlogged.
void KIRUWebView::handlePingError(const px::ErrorRef& error) {
    if (!error) return;
    auto underlying = error->userInfo()[px::kUnderlyingErrorKey].as<px::Error>();
    if (!underlying) return;
    long code = long(underlying->userInfo()[px::net::kSSLErrorOriginalValueKey].integerValue());
    // The outer code stands in when no SSL value was given. With outer -1202 and SSL value -9814,
    // -9814 is logged and the alert follows; with SSL value 0, -1202 is logged and no alert is
    // shown.
    if (code == 0) code = error->code();
    if (isCertificateFailure(error->code())) KIRULogService::sharedInstance()->sendSSLErrViewLogWithErrCode(code);
    if (code != kCertificateExpired) return;
    const px::String message = px::format(
        "当前设备时间为%@，请到系统【设置 > 通用 > 日期和时间】中设置正确的系统时间。途万已启用HTTPS加密请求，"
        "设备时间正确时才能正常访问。",
        todayText());
    auto alert = px::ui::AlertView::createWithTitleMessageDelegateCancelButtonTitleOtherButtonTitles(
        "系统时间错误", message, kiruSelf(), "好的", {});
    // The view is the alert's delegate, so the tag is how the click handler knows this alert from
    // others.
    alert->setTag(kCertificateAlertTag);
    alert->show();
}

void KIRUWebView::alertViewClickedButtonAtIndex(const px::ui::AlertViewRef& alertView, long buttonIndex) {
    if (alertView && alertView->tag() == kCertificateAlertTag && buttonIndex == alertView->cancelButtonIndex())
        KIRULogService::sharedInstance()->sendSSLErrDateCancelLog();
}

}  // namespace qxw
