#include "safepay/Logic/Manager/TulvanWalletSafePaySecureSend.h"

#include <px/base/Log.h>
#include <px/dispatch/Queue.h>

#include "commonlogic/Utils/NetWork/TulvanWalletNetworkClient.h"
#include "safepay/Logic/Manager/TulvanWalletSafePayPayManager.h"

namespace qxw::securesend {

px::String refusalOf(const TulvanWalletRequestRef& request) {
    const px::String url = request->requestURL();
    if (url.isEmpty()) return kTulvanWalletPayNoAddressMessage;
    if (!url.lowercaseString().hasPrefix("https://")) return kTulvanWalletPayInsecureAddressMessage;
    return px::String();
}

void send(const TulvanWalletRequestRef& request, std::function<void(const px::ErrorRef&, const px::Value&)> done) {
    const px::String refusal = refusalOf(request);
    if (!refusal.isNil()) {
        px::log::warning("%s not sent: %s", request->className().utf8().c_str(),
                         refusal == px::String(kTulvanWalletPayNoAddressMessage) ? "no address" : "not HTTPS");
        px::dispatch::Queue::main()->async([done = std::move(done), refusal] {
            if (done) done(px::Error::create(refusal, -1), px::Value());
        });
        return;
    }
    request->setProtocolType(1);
    TulvanWalletNetworkClient::shareNetworkClient()->getDataWithRequestSuccessBlockFailureBlock(
        request, [done](const px::Value& answer) { if (done) done(nullptr, answer); },
        [done](const px::ErrorRef& error) { if (done) done(error, px::Value()); });
}

}  // namespace qxw::securesend
