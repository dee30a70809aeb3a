#include "foundation/Utils/Network/QXWalletCheckNetwork.h"

#include <px/net/Reachability.h>

namespace qxw {

bool QXWalletCheckNetwork::networkIsOkForFlags(uint32_t flags) {
    const bool reachable = (flags & px::net::kReachabilityFlagsReachable) != 0;
    const bool connectionRequired = (flags & px::net::kReachabilityFlagsConnectionRequired) != 0;
    if (reachable && !connectionRequired) return true;
    return (flags & (px::net::kReachabilityFlagsIsWWAN | px::net::kReachabilityFlagsTransientConnection)) != 0;
}

bool QXWalletCheckNetwork::isWifiForFlags(uint32_t flags) {
    return (flags & px::net::kReachabilityFlagsReachable) != 0 && (flags & px::net::kReachabilityFlagsIsWWAN) == 0;
}

bool QXWalletCheckNetwork::checkNetWorkIsOk() {
    auto reachability = px::net::Reachability::shared();
    return reachability && networkIsOkForFlags(reachability->flags());
}

bool QXWalletCheckNetwork::checkIsWifiNewWork() {
    auto reachability = px::net::Reachability::shared();
    return reachability && isWifiForFlags(reachability->flags());
}

}  // namespace qxw
