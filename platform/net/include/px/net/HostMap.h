#pragma once
#include <memory>
#include <mutex>
#include <utility>
#include <vector>

#include <px/base/Object.h>
#include <px/base/String.h>
#include <px/base/Value.h>

namespace px::net {

class HostMap;
using HostMapRef = std::shared_ptr<HostMap>;

// Where a named host connects, instead of what the name resolves to. A mapped request still
// speaks to the name: the Host field, cookies, origins and the TLS name check all use the
// name of the URL; only the TCP connection goes to the mapped address. Names that are not
// mapped resolve as usual.
//
// Entries are `name` or `name:port` (case-insensitive, no trailing dot) → `address` or
// `address:port`, the address an IP literal ("127.0.0.1", "::1" or "[::1]:8443"). A
// `name:port` entry applies to URLs of that port (the scheme's default when the URL has none)
// and wins over a plain `name` entry; a target without a port keeps the URL's port.
class HostMap : public Object {
public:
    struct Target {
        String address;  // IP literal, no brackets; nil when the host is not mapped
        int port = 0;    // 0: the URL's port
        bool isMapped() const { return !address.isEmpty(); }
    };

    static HostMapRef create();
    // The session's map (a process-wide one without a session). It also reads the device
    // profile's "hostMap" dictionary at every look-up; entries set in code win over it.
    static HostMapRef shared();

    // Adds or replaces an entry; false (map unchanged) when the name or the target is malformed.
    bool mapHost(const String& name, const String& target);
    // Every entry of {name: target}; false when one was malformed (the others are kept).
    bool applyConfiguration(const Dictionary& entries);
    void removeAll();
    // The entries set in code, as {name: target}.
    Dictionary entries() const;

    // Where a host and port (the URL's, or the scheme's default) connect.
    Target targetFor(const String& host, int port) const;

    String className() const override;

protected:
    HostMap() = default;

private:
    mutable std::mutex mutex_;
    std::vector<std::pair<String, String>> entries_;  // normalised name, target text
    bool readsProfile_ = false;
};

}  // namespace px::net
