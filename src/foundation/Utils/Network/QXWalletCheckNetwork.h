#pragma once
#include <cstdint>
#include <px/base/Object.h>
#include <px/rt/ClassRegistry.h>

namespace qxw {

// What every screen tells the user when the network cannot be reached.
inline constexpr const char* kQXWalletNoNetworkText = "网络不给力，请稍后重试";

// Reachability checks of the all-zero address, answered from the device's reachability flags.
class QXWalletCheckNetwork : public px::Object {
    PX_CLASS("QXWalletCheckNetwork")
    // Reachable without a required connection, or over the mobile network, or transient.
    static bool checkNetWorkIsOk();
    // Reachable and not over the mobile network.
    static bool checkIsWifiNewWork();

    // The two rules over given flags.
    static bool networkIsOkForFlags(uint32_t flags);
    static bool isWifiForFlags(uint32_t flags);

protected:
    QXWalletCheckNetwork() = default;
};

}  // namespace qxw
