#pragma once
#include <vector>

#include <px/base/Error.h>
#include <px/base/String.h>

namespace px::net {

// One address of a network interface.
struct InterfaceAddress {
    String name;     // "lo", "eth0", ...
    int family = 0;  // 4 or 6
    String address;  // "127.0.0.1", "::1"
    String netmask;  // "255.0.0.0", nil when unknown
    bool isUp = false;
    bool isLoopback = false;
};

// The IPv4 and IPv6 addresses of the machine's interfaces (getifaddrs).
std::vector<InterfaceAddress> interfaceAddresses();

// The addresses of a host name (getaddrinfo), IPv4 first, without duplicates. Empty with
// *error set ("NSURLErrorDomain" -1003) when the name cannot be resolved.
std::vector<String> lookupHost(const String& host, ErrorRef* error = nullptr);

}  // namespace px::net
