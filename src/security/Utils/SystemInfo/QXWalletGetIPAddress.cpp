#include "security/Utils/SystemInfo/QXWalletGetIPAddress.h"

#include <px/base/Error.h>
#include <px/base/Log.h>
#include <px/base/URL.h>
#include <px/net/HTTPClient.h>
#include <px/net/URLRequest.h>
#include <px/storage/FileManager.h>

namespace qxw {

namespace {

constexpr const char* kWiFiInterface = "en0";
constexpr const char* kCellularInterface = "pdp_ip0";

// The interface name the wallet sees for a platform interface.
px::String walletName(const px::net::InterfaceAddress& a, const px::String& primary) {
    if (a.name == primary) return kWiFiInterface;
    return a.name;
}

px::String primaryInterface(const std::vector<px::net::InterfaceAddress>& list) {
    for (const auto& a : list)
        if (a.name == kWiFiInterface) return a.name;
    for (const auto& a : list)
        if (a.isUp && !a.isLoopback && a.name != kCellularInterface) return a.name;
    return px::String();
}

px::String firstOf(const px::Value& addresses, std::initializer_list<const char*> keys) {
    for (const char* key : keys) {
        px::String s = addresses[key].string();
        if (!s.isNil()) return s;
    }
    return px::String();
}

}  // namespace

px::Value QXWalletGetIPAddress::QXWallet_GetIPAddressesFrom(const std::vector<px::net::InterfaceAddress>& list) {
    px::String primary = primaryInterface(list);
    px::Dictionary out;
    for (const auto& a : list) {
        if (!a.isUp || a.address.isNil() || a.address.isEmpty()) continue;
        if (a.family != 4 && a.family != 6) continue;
        px::String key = walletName(a, primary).utf8() + (a.family == 4 ? "/ipv4" : "/ipv6");
        out.setObjectForKey(a.address, key);  // a later address of the same kind replaces an earlier one
    }
    if (out.count() == 0) return px::Value();
    return out;
}

px::Value QXWalletGetIPAddress::QXWallet_GetIPAddresses() {
    return QXWallet_GetIPAddressesFrom(px::net::interfaceAddresses());
}

px::String QXWalletGetIPAddress::QXWallet_GetIPAddressFrom(const px::Value& addresses, bool preferIPv4) {
    if (preferIPv4) return firstOf(addresses, {"pdp_ip0/ipv4", "en0/ipv4"});
    return firstOf(addresses, {"pdp_ip0/ipv6", "pdp_ip0/ipv4", "en0/ipv6", "en0/ipv4"});
}

px::String QXWalletGetIPAddress::QXWallet_GetIPAddress(bool preferIPv4) {
    return QXWallet_GetIPAddressFrom(QXWallet_GetIPAddresses(), preferIPv4);
}

px::String QXWalletGetIPAddress::QXWallet_GetIPAddressv4() { return QXWallet_GetIPAddress(true); }

px::String QXWalletGetIPAddress::QXWallet_IPAdressFromDomain(const px::String& host) {
    px::ErrorRef error;
    auto addresses = px::net::lookupHost(host, &error);
    for (const auto& a : addresses)
        if (a.utf8().find(':') == std::string::npos) return a;
    px::log::warning("resolv %@", error ? error->localizedDescription() : px::String("no IPv4 address"));
    return px::String();
}

px::String QXWalletGetIPAddress::localWiFiIPAddress() {
    auto list = px::net::interfaceAddresses();
    px::String primary = primaryInterface(list);
    for (const auto& a : list)
        if (a.family == 4 && !a.isLoopback && !primary.isNil() && a.name == primary) return a.address;
    return px::String();
}

px::String QXWalletGetIPAddress::textAtURL(const px::String& url) {
    auto u = px::URL::URLWithString(url);
    if (!u) return px::Error::create("NSURLErrorDomain", -1000)->localizedDescription();
    px::Data data;
    px::ErrorRef error;
    if (u->isFileURL()) {
        data = px::storage::FileManager::defaultManager()->contentsAtPath(u->path());
        if (data.isNil()) error = px::Error::create("NSCocoaErrorDomain", 260);
    } else {
        px::net::HTTPURLResponseRef response;
        data = px::net::HTTPClient::shared()->sendSynchronousRequest(px::net::URLRequest::create(u), &response, &error);
    }
    if (data.isNil()) return error ? error->localizedDescription() : px::String::empty();
    std::string text(reinterpret_cast<const char*>(data.bytes()), data.length());
    for (char c : text)
        if (static_cast<unsigned char>(c) > 0x7F)  // not ASCII: the text cannot be read
            return px::Error::create("NSCocoaErrorDomain", 261)->localizedDescription();
    return px::String(std::move(text));
}

}  // namespace qxw
