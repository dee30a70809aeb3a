#include <px/net/HostMap.h>

#include <arpa/inet.h>

#include <algorithm>
#include <cctype>
#include <optional>

#include <px/system/Session.h>

#include "UrlParts.h"

namespace px::net {

namespace {

constexpr const char* kProfileHostMap = "hostMap";

bool isPort(const std::string& s) {
    if (s.empty() || s.size() > 5) return false;
    for (char c : s)
        if (!std::isdigit(static_cast<unsigned char>(c))) return false;
    int p = std::stoi(s);
    return p > 0 && p <= 65535;
}

bool isHostName(const std::string& s) {
    if (s.empty() || s.size() > 253 || s.front() == '.' || s.back() == '.') return false;
    std::size_t label = 0;
    for (char c : s) {
        unsigned char u = static_cast<unsigned char>(c);
        if (c == '.') {
            if (label == 0) return false;
            label = 0;
            continue;
        }
        if (!(std::isalnum(u) || c == '-' || c == '_')) return false;
        if (++label > 63) return false;
    }
    return true;
}

// "name" or "name:port" in lower case; nullopt when malformed.
std::optional<std::string> normalisedName(const String& text) {
    std::string s = detail::lower(text.trim().utf8());
    std::size_t colon = s.find(':');
    std::string host = s.substr(0, colon);
    if (!isHostName(host)) return std::nullopt;
    if (colon != std::string::npos && !isPort(s.substr(colon + 1))) return std::nullopt;
    return s;
}

bool isIPLiteral(const std::string& s) {
    unsigned char buf[16];
    return inet_pton(AF_INET, s.c_str(), buf) == 1 || inet_pton(AF_INET6, s.c_str(), buf) == 1;
}

// "address", "address:port", "[v6]" or "[v6]:port".
std::optional<HostMap::Target> parseTarget(const String& text) {
    std::string s = text.trim().utf8();
    std::string address, port;
    if (!s.empty() && s.front() == '[') {
        std::size_t close = s.find(']');
        if (close == std::string::npos) return std::nullopt;
        address = s.substr(1, close - 1);
        std::string rest = s.substr(close + 1);
        if (!rest.empty()) {
            if (rest.front() != ':') return std::nullopt;
            port = rest.substr(1);
            if (!isPort(port)) return std::nullopt;
        }
    } else if (std::count(s.begin(), s.end(), ':') == 1) {
        std::size_t colon = s.find(':');
        address = s.substr(0, colon);
        port = s.substr(colon + 1);
        if (!isPort(port)) return std::nullopt;
    } else {
        address = s;  // IPv4, or IPv6 without brackets and port
    }
    if (!isIPLiteral(address)) return std::nullopt;
    HostMap::Target t;
    t.address = String(address);
    t.port = port.empty() ? 0 : std::stoi(port);
    return t;
}

}  // namespace

HostMapRef HostMap::create() { return HostMapRef(new HostMap()); }

HostMapRef HostMap::shared() {
    if (auto s = system::Session::current()) {
        static std::mutex making;
        std::lock_guard<std::mutex> lock(making);
        if (!s->hasSingleton<HostMap>()) {
            HostMapRef m = create();
            m->readsProfile_ = true;
            s->provide<HostMap>(m);
        }
        return s->singleton<HostMap>();
    }
    static HostMapRef process = create();
    return process;
}

bool HostMap::mapHost(const String& name, const String& target) {
    auto n = normalisedName(name);
    if (!n || !parseTarget(target)) return false;
    std::lock_guard<std::mutex> lock(mutex_);
    for (auto& [k, v] : entries_) {
        if (k.utf8() == *n) {
            v = target.trim();
            return true;
        }
    }
    entries_.emplace_back(String(*n), target.trim());
    return true;
}

bool HostMap::applyConfiguration(const Dictionary& entries) {
    bool ok = true;
    for (auto& [name, target] : entries) ok = target.isString() && mapHost(name, target.string()) && ok;
    return ok;
}

void HostMap::removeAll() {
    std::lock_guard<std::mutex> lock(mutex_);
    entries_.clear();
}

Dictionary HostMap::entries() const {
    std::lock_guard<std::mutex> lock(mutex_);
    Dictionary d;
    for (auto& [k, v] : entries_) d.set(k, v);
    return d;
}

HostMap::Target HostMap::targetFor(const String& host, int port) const {
    std::string h = detail::lower(host.utf8());
    if (h.empty()) return {};
    const std::string withPort = h + ":" + std::to_string(port);
    // Code entries, then the profile's; in each, "name:port" before "name".
    std::vector<std::pair<std::string, String>> all;
    {
        std::lock_guard<std::mutex> lock(mutex_);
        for (auto& [k, v] : entries_) all.emplace_back(k.utf8(), v);
    }
    std::size_t fromCode = all.size();
    if (readsProfile_) {
        if (auto s = system::Session::current(); s && s->device()) {
            for (auto& [k, v] : s->device()->profileValue(kProfileHostMap).dictionary()) {
                auto n = normalisedName(k);
                if (n && v.isString()) all.emplace_back(*n, v.string());
            }
        }
    }
    auto find = [&](std::size_t from, std::size_t to, const std::string& key) -> std::optional<Target> {
        for (std::size_t i = from; i < to; ++i)
            if (all[i].first == key) return parseTarget(all[i].second);
        return std::nullopt;
    };
    for (auto [from, to] : {std::pair{std::size_t(0), fromCode}, std::pair{fromCode, all.size()}}) {
        if (auto t = find(from, to, withPort)) return *t;
        if (auto t = find(from, to, h)) return *t;
    }
    return {};
}

String HostMap::className() const { return "PXHostMap"; }

}  // namespace px::net
