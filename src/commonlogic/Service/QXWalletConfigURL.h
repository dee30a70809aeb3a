#pragma once
#include "foundation/Utils/Service/QXWalletService.h"

namespace qxw {

// The start-up service that writes the payment hosts.
class QXWalletConfigURL : public QXWalletService {};

inline constexpr const char* kQXWalletConfigURLProtocol = "QXWalletConfigURL";

}  // namespace qxw
