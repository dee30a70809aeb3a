/*
 * Checks a payment request's address before the shared network client may have it. A request goes
 * from send to submit, which asks refusalOf for a reason and then either hands the request to the
 * client or reports the refusal. send folds the three outcomes, answer, client error and refusal,
 * into one callback.
 */
#include "safepay/Logic/Manager/TulvanWalletSafePaySecureSend.h"

#include <px/base/Log.h>
#include <px/dispatch/Queue.h>

#include "safepay/Logic/Manager/TulvanWalletSafePayPayManager.h"

namespace qxw::securesend {

px::String refusalOf(const TulvanWalletRequestRef& request) {
    const px::String url = request->requestURL();
    if (url.isEmpty()) return kTulvanWalletPayNoAddressMessage;
    if (!url.lowercaseString().hasPrefix("https://")) return kTulvanWalletPayInsecureAddressMessage;
    return px::String();
}

void submit(const TulvanWalletRequestRef& request, TulvanWalletNetworkClient::SuccessBlock success,
            TulvanWalletNetworkClient::FailureBlock failure, std::function<void(const px::String& reason)> refused) {
    const px::String reason = refusalOf(request);
    if (!reason.isNil()) {
        px::log::warning("%s not sent: %s", request->className().utf8().c_str(),
                         reason == px::String(kTulvanWalletPayNoAddressMessage) ? "no address" : "not HTTPS");
        // Queued even if the caller is already on the main queue, so refused never runs before
        // submit has returned there.
        px::dispatch::Queue::main()->async([refused = std::move(refused), reason] {
            if (refused) refused(reason);
        });
        return;
    }
    request->setProtocolType(1);
    TulvanWalletNetworkClient::shareNetworkClient()->getDataWithRequestSuccessBlockFailureBlock(
        request, std::move(success), std::move(failure));
}

void send(const TulvanWalletRequestRef& request, std::function<void(const px::ErrorRef&, const px::Value&)> done) {
    submit(
        request,
        [done](const px::Value& answer) {
            if (done) done(nullptr, answer);
        },
        [done](const px::ErrorRef& error) {
            if (done) done(error, px::Value());
        },
        [done](const px::String& reason) {
            if (done) done(px::Error::create(reason, -1), px::Value());
        });
}

}  // namespace qxw::securesend
