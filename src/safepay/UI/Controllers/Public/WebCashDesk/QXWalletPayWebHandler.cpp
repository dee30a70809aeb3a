/*
 * Turns the commands of the cashier page into a close of its screen, or into a notify call plus a
 * query for the pay's result, and later into one report to the host. A load request enters through
 * handleURL; the flags set from there on are what outcomeReport reads once the screen has gone.
 * The notify call and the query are independent, and only the query's answer can raise the report
 * from processing to success. The flags carry no lock, so calls must stay on the main thread.
 */
#include "safepay/UI/Controllers/Public/WebCashDesk/QXWalletPayWebHandler.h"

#include <px/base/Log.h>
#include <px/dispatch/Queue.h>
#include <px/net/HTTPClient.h>
#include <px/net/URLRequest.h>
#include <px/rt/Responds.h>

#include <qxwallet/QXWalletPayMainManagerDelegate.h>

#include "commonlogic/UI/Models/QXWalletOrderInfo.h"
#include "commonlogic/Utils/URLUtils/QXWTURLUtils.h"
#include "foundation/Utils/QXWalletStringAdditions.h"
#include "safepay/Logic/Manager/QXWalletPayMainManager.h"
#include "safepay/Logic/Manager/TulvanWalletSafePayLogic.h"
#include "safepay/Logic/Manager/TulvanWalletSafePayPayManager.h"
#include "safepay/Logic/Models/QXWalletPayInfo.h"
#include "safepay/Logic/Public/QXWalletPayLogicPulic.h"
#include "safepay/UI/Controllers/Public/WebCashDesk/QXWalletPayWebViewController.h"
#include "safepay/UI/Models/Result/QXWalletPayResultInfo.h"

namespace qxw {

namespace {

// A missing or non-string parameter gives a nil string, so callers test isNil() before they use
// the result.
px::String decoded(const px::Value& v) {
    if (!v.isString()) return px::String();
    return px::stringByRemovingPercentEncoding(v.string());
}

}  // namespace

// The constructor is protected, so make_shared cannot reach it. init() is virtual and runs only
// after construction, so an override in a subclass is honoured.
std::shared_ptr<QXWalletPayWebHandler> QXWalletPayWebHandler::create() {
    auto h = std::shared_ptr<QXWalletPayWebHandler>(new QXWalletPayWebHandler());
    h->init();
    return h;
}

void QXWalletPayWebHandler::registerClass() { px::rt::ClassBuilder<QXWalletPayWebHandler>("NSObject").registerClass(); }

void QXWalletPayWebHandler::init() {}

bool QXWalletPayWebHandler::isCommandURL(const px::URLRef& url) {
    // A null URL is refused here, which lets handleURL and the web view's load callback pass one
    // on unchecked.
    if (!url || url->scheme() != kQXWalletPayWebCommandScheme) return false;
    const px::String host = url->host();
    return host == kQXWalletPayWebCloseHost || host == kQXWalletPayWebSuccessHost;
}

bool QXWalletPayWebHandler::handleURL(const px::URLRef& url) {
    if (!isCommandURL(url)) return false;
    const px::Dictionary infos = QXWalletStringAdditions::decodeURLParamters(url->absoluteString());
    // isCommandURL has let just two hosts through, so whatever is not the close command is the
    // success command.
    if (url->host() == kQXWalletPayWebCloseHost) handleCloseViewWithInfo(infos);
    else handleNotifySuccessWithInfos(infos);
    return true;
}

// The command's parameters are not used. The screen is held weakly: if it is already gone, the
// command does nothing, yet handleURL still returns true.
void QXWalletPayWebHandler::handleCloseViewWithInfo(const px::Dictionary&) {
    if (auto vc = enviromentWebViewController()) vc->dissmissWebViewController();
}

void QXWalletPayWebHandler::handleNotifySuccessWithInfos(const px::Dictionary& infos) {
    // Set before the two calls below, as either may return early. With no order number, for
    // example, no query starts, and the report still says processing (1) rather than failed (2).
    paySuccess_ = true;
    resultInfos_ = infos;
    callNotifyURL(infos.objectForKey("notify_url").string());
    queryPayResult(infos);
}

void QXWalletPayWebHandler::callNotifyURL(const px::String& encoded) {
    // The parameter is still percent-encoded, so it is decoded before it is parsed. Nil text,
    // empty text or text that forms no URL ends the call without a request.
    const px::String text = encoded.isNil() ? px::String() : px::stringByRemovingPercentEncoding(encoded);
    auto url = text.isNil() || text.isEmpty() ? nullptr : px::URL::URLWithString(text);
    if (!url) return;
    // Only the payment server hears of the pay: a notify address on another host, or without
    // TLS, is not called.
    if (!QXWTIsWalletHostURL(url->absoluteString())) {
        px::log::info("web cashier: the notify address is not a payment host's; not called");
        return;
    }
    // The local cache is bypassed because a cached answer would mean that the server never heard
    // of the pay.
    auto request = px::net::URLRequest::create(url, px::net::URLRequestCachePolicy::ReloadIgnoringLocalCacheData,
                                               kQXWalletPayWebNotifyTimeout);
    // The answer and any error are dropped: a failed notify call changes neither the flags nor the
    // report.
    px::net::HTTPClient::shared()->sendAsynchronousRequest(
        request, px::dispatch::Queue::main(),
        [](const px::net::HTTPURLResponseRef&, const px::Data&, const px::ErrorRef&) {});
}

void QXWalletPayWebHandler::queryPayResult(const px::Dictionary& infos) {
    // A page may send the success command more than once. Repeats are ignored while a query runs
    // or after a confirmation; after an answer that did not confirm, the next command asks again.
    if (payConfirmed_ || queryRunning_) return;
    auto order = QXWalletPayMainManager::getInstance()->orderInfo;
    const px::String orderNo = order ? order->order_no : px::String();
    if (orderNo.isNil() || orderNo.isEmpty()) return;
    px::String bankNo = decoded(infos.objectForKey("bank_no"));
    // A command without bank_no still asks for the result, with an empty bank number.
    if (bankNo.isNil()) bankNo = px::String::empty();
    auto query = QXWalletPayInfo::create();
    query->orderInfo = order;
    query->postParamString =
        TulvanWalletSafePayPayManager::resultQueryText(orderNo, kTulvanWalletPayResultQueryName, bankNo);
    if (query->postParamString.isNil()) return;
    // Set only after the last early return. Were it set sooner, a query that never went out would
    // leave reportWhenSettled waiting for an answer.
    queryRunning_ = true;
    std::weak_ptr<QXWalletPayWebHandler> weak = self<QXWalletPayWebHandler>();
    TulvanWalletSafePayLogic::sharedLogic()->payManager()->postForPayPayResultInfoBlock(
        query, nullptr, [weak](const std::shared_ptr<QXWalletPayResultInfo>& result) {
            auto self = weak.lock();
            if (!self) return;
            self->queryRunning_ = false;
            // A null result or a non-zero code leaves the pay unconfirmed, not failed: after a
            // success command the report then carries code 1.
            if (result && result->resultCode == 0) self->payConfirmed_ = true;
            if (self->reportWaiting_) {
                self->reportWaiting_ = false;
                self->notifyDelegate();
            }
        });
}

// Starts from failed and is raised only by the flags, so a page closed without a success command
// gives code 2. It changes no state and can be called before the report is sent.
std::shared_ptr<px::MutableDictionary> QXWalletPayWebHandler::outcomeReport() const {
    auto report = px::MutableDictionary::create();
    int32_t code = kQXWalletPayWebCodeFailed;
    const char* desc = kQXWalletPayWebFailedDesc;
    if (paySuccess_ && payConfirmed_) {
        code = kQXWalletPayWebCodeSuccess;
        desc = kQXWalletPayWebSuccessDesc;
    } else if (paySuccess_) {
        code = kQXWalletPayWebCodeProcessing;
        desc = kQXWalletPayWebProcessingDesc;
    }
    report->setObjectForKey(px::Value(code), kQXWalletPayCodeKey);
    report->setObjectForKey(px::String(desc), kQXWalletPayDescKey);
    // The screen rides along while it still stands in a navigation; a screen that has left is
    // gone, and the report does not keep it alive.
    if (auto vc = enviromentWebViewController(); vc && vc->navigationController())
        report->setObjectForKey(px::Value(px::ObjectRef(vc)), kQXWalletPayWebDismissVCKey);
    return report;
}

void QXWalletPayWebHandler::notifyDelegate() {
    if (reported_) return;
    // Set before the delegate is called, so a delegate that leads back here cannot cause a second
    // report. It stays set even if the delegate implements neither method.
    reported_ = true;
    auto report = outcomeReport();
    // Processing counts as success here: codes 0 and 1 both go to QXWalletPaySuccessed, and the
    // delegate must read the code to tell them apart.
    const bool success = report->objectForKey(kQXWalletPayCodeKey).intValue() != kQXWalletPayWebCodeFailed;
    auto delegate = QXWalletPayMainManager::getInstance()->delegate();
    if (success) {
        if (auto d = px::rt::responds<QXWalletPayMainManagerDelegate_QXWalletPaySuccessed>(delegate))
            d->QXWalletPaySuccessed(px::Value(px::ObjectRef(report)));
    } else if (auto d = px::rt::responds<QXWalletPayMainManagerDelegate_QXWalletPayFailed>(delegate)) {
        d->QXWalletPayFailed(px::Value(px::ObjectRef(report)));
    }
}

void QXWalletPayWebHandler::scheduleReport() {
    // The screen can disappear more than once; only the first call starts the delay.
    if (reportScheduled_ || reported_) return;
    reportScheduled_ = true;
    // The block holds the handler strongly, so the handler lasts through the delay even if its
    // screen is destroyed meanwhile.
    auto self = this->self<QXWalletPayWebHandler>();
    px::dispatch::Queue::main()->after(kQXWalletPayWebReportDelay, [self] { self->reportWhenSettled(); });
}

void QXWalletPayWebHandler::reportWhenSettled() {
    // The result query has its own time limit; its answer sends the report.
    if (queryRunning_) {
        reportWaiting_ = true;
        return;
    }
    notifyDelegate();
}

}  // namespace qxw
