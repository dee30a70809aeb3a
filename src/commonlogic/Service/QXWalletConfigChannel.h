#pragma once
#include "foundation/Utils/Service/QXWalletService.h"

namespace qxw {

// The start-up service that copies the SDK's version and channel into the user defaults.
class QXWalletConfigChannel : public QXWalletService {};

inline constexpr const char* kQXWalletConfigChannelProtocol = "QXWalletConfigChannel";

}  // namespace qxw
