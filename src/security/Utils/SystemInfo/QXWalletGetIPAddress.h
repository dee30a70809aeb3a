#pragma once
#include <vector>

#include <px/base/Object.h>
#include <px/rt/ClassRegistry.h>
#include <px/base/String.h>
#include <px/base/Value.h>
#include <px/net/NetworkInfo.h>

namespace qxw {

// The device's interface addresses under the names the wallet reads:
// "<interface>/ipv4" and "<interface>/ipv6". The cellular interface is
// "pdp_ip0" and the Wi-Fi/Ethernet one "en0"; on a machine without an "en0"
// the first non-loopback interface that is up is reported under that name.
class QXWalletGetIPAddress : public px::Object {
    PX_CLASS("QXWalletGetIPAddress")
    // Every address of every interface that is up; nil when there is none.
    static px::Value QXWallet_GetIPAddresses();
    // The same over a given interface list.
    static px::Value QXWallet_GetIPAddressesFrom(const std::vector<px::net::InterfaceAddress>& list);
    // The first address along "pdp_ip0/ipv4", "en0/ipv4" (preferIPv4), else along
    // "pdp_ip0/ipv6", "pdp_ip0/ipv4", "en0/ipv6", "en0/ipv4"; nil when none.
    static px::String QXWallet_GetIPAddress(bool preferIPv4);
    static px::String QXWallet_GetIPAddressFrom(const px::Value& addresses, bool preferIPv4);
    static px::String QXWallet_GetIPAddressv4();
    // The first IPv4 address of a host name; nil (the failure logged with "resolv") when it has none.
    static px::String QXWallet_IPAdressFromDomain(const px::String& host);
    // The IPv4 address of the "en0" interface (see above), nil when none.
    static px::String localWiFiIPAddress();
    // The text behind a URL read as ASCII, or the error's description.
    static px::String textAtURL(const px::String& url);

protected:
    QXWalletGetIPAddress() = default;
};

}  // namespace qxw
