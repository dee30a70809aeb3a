#pragma once
#include <functional>

#include <px/base/Error.h>
#include <px/base/Value.h>

#include "commonlogic/Utils/NetWork/TulvanWalletRequest.h"

namespace qxw::securesend {

// Sends a payment request of the bank-card and password services through the shared
// first-generation client, always with the validating secure send, and calls `done` once on the
// main queue: (nil, answer) on success, (the client's error, nil) on failure. A request without
// an address or whose address is not HTTPS does not go out: `done` gets an error whose domain is
// the reason (code -1). As with every send of the client, a request whose URL is in flight is
// dropped without a callback.
void send(const TulvanWalletRequestRef& request, std::function<void(const px::ErrorRef&, const px::Value&)> done);

}  // namespace qxw::securesend
