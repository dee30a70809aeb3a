#pragma once
#include <functional>
#include <type_traits>
#include <utility>

#include <px/base/Error.h>
#include <px/base/String.h>
#include <px/base/Value.h>

#include "commonlogic/Utils/NetWork/TulvanWalletNetworkClient.h"
#include "commonlogic/Utils/NetWork/TulvanWalletRequest.h"

namespace qxw::securesend {

// Why a payment request must not go out: no address, or one that is not HTTPS; nil when it may.
px::String refusalOf(const TulvanWalletRequestRef& request);

// Sends a payment request through the shared first-generation client, always with the validating
// secure send. A request without an address or whose address is not HTTPS does not go out:
// `refused` gets the reason (refusalOf) on the main queue instead.
void submit(const TulvanWalletRequestRef& request, TulvanWalletNetworkClient::SuccessBlock success,
            TulvanWalletNetworkClient::FailureBlock failure, std::function<void(const px::String& reason)> refused);

// Submits a payment request of the bank-card and password services and calls `done` once on the
// main queue: (nil, answer) on success, (the client's error, nil) on failure. A request without
// an address or whose address is not HTTPS does not go out: `done` gets an error whose domain is
// the reason (code -1). As with every send of the client, a request whose URL is in flight is
// dropped without a callback.
void send(const TulvanWalletRequestRef& request, std::function<void(const px::ErrorRef&, const px::Value&)> done);

// Sends as `send` does and hands the answer on as block(nil, parse(answer)), or on failure as
// block(error, an empty value of parse's result type); nothing when there is no block.
template <class Block, class Parse>
void sendParsed(const TulvanWalletRequestRef& request, Block block, Parse parse) {
    using Result = std::decay_t<std::invoke_result_t<Parse&, const px::Value&>>;
    send(request, [block = std::move(block), parse](const px::ErrorRef& error, const px::Value& answer) {
        if (!block) return;
        if (error) block(error, Result());
        else block(nullptr, parse(answer));
    });
}

}  // namespace qxw::securesend
