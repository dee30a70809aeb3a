#include <px/net/NetworkInfo.h>

#include <arpa/inet.h>
#include <ifaddrs.h>
#include <net/if.h>
#include <netdb.h>
#include <netinet/in.h>
#include <sys/socket.h>

#include <px/net/Errors.h>

namespace px::net {

namespace {

String addressText(const sockaddr* sa) {
    if (!sa) return String();
    char buf[INET6_ADDRSTRLEN] = {0};
    if (sa->sa_family == AF_INET) {
        if (!inet_ntop(AF_INET, &reinterpret_cast<const sockaddr_in*>(sa)->sin_addr, buf, sizeof buf)) return String();
    } else if (sa->sa_family == AF_INET6) {
        if (!inet_ntop(AF_INET6, &reinterpret_cast<const sockaddr_in6*>(sa)->sin6_addr, buf, sizeof buf))
            return String();
    } else {
        return String();
    }
    return String(buf);
}

}  // namespace

std::vector<InterfaceAddress> interfaceAddresses() {
    std::vector<InterfaceAddress> out;
    ifaddrs* list = nullptr;
    if (getifaddrs(&list) != 0) return out;
    for (ifaddrs* a = list; a; a = a->ifa_next) {
        if (!a->ifa_addr || (a->ifa_addr->sa_family != AF_INET && a->ifa_addr->sa_family != AF_INET6)) continue;
        InterfaceAddress ia;
        ia.name = String(a->ifa_name ? a->ifa_name : "");
        ia.family = a->ifa_addr->sa_family == AF_INET ? 4 : 6;
        ia.address = addressText(a->ifa_addr);
        ia.netmask = addressText(a->ifa_netmask);
        ia.isUp = (a->ifa_flags & IFF_UP) != 0;
        ia.isLoopback = (a->ifa_flags & IFF_LOOPBACK) != 0;
        if (!ia.address.isNil()) out.push_back(std::move(ia));
    }
    freeifaddrs(list);
    return out;
}

std::vector<String> lookupHost(const String& host, ErrorRef* error) {
    if (error) *error = nullptr;
    std::vector<String> v4, v6;
    addrinfo hints{};
    hints.ai_family = AF_UNSPEC;
    hints.ai_socktype = SOCK_STREAM;
    addrinfo* res = nullptr;
    int rc = host.isEmpty() ? EAI_NONAME : getaddrinfo(host.c_str(), nullptr, &hints, &res);
    if (rc != 0) {
        if (error) *error = makeURLError(URLErrorCannotFindHost, String(), 0, 0, String(gai_strerror(rc)));
        return {};
    }
    auto add = [](std::vector<String>& list, const String& s) {
        for (auto& e : list)
            if (e == s) return;
        list.push_back(s);
    };
    for (addrinfo* a = res; a; a = a->ai_next) {
        String t = addressText(a->ai_addr);
        if (t.isNil()) continue;
        add(a->ai_family == AF_INET ? v4 : v6, t);
    }
    freeaddrinfo(res);
    v4.insert(v4.end(), v6.begin(), v6.end());
    return v4;
}

}  // namespace px::net
