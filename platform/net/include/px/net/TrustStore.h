#pragma once
#include <memory>
#include <mutex>
#include <vector>

#include <px/base/Object.h>
#include <px/base/String.h>
#include <px/base/Value.h>

namespace px::net {

class TrustStore;
using TrustStoreRef = std::shared_ptr<TrustStore>;

// Which servers the client trusts. Certificate validation is always on: the chain must lead
// to a root of the system CA bundle or to an extra CA configured here, the dates must hold
// (checked against the system's real time, as network I/O does not follow a mock clock) and
// the name must match the host. A host with pinned public keys is trusted when one
// certificate of its chain carries a pinned key (the chain's root then need not be known, the
// dates and the name are still checked), and refused otherwise, whatever the CAs say.
class TrustStore : public Object {
public:
    static TrustStoreRef create();
    // The session's store (a process-wide one without a session).
    static TrustStoreRef shared();

    // Adds a PEM file of CA certificates trusted next to the system bundle; false when the
    // file holds no readable certificate.
    bool addCertificateAuthorityFile(const String& pemPath);
    // Pins a key for a host (case-insensitive; no port): base64 of the SHA-256 of the
    // DER SubjectPublicKeyInfo.
    void pinPublicKey(const String& host, const String& base64Sha256);
    // Reads {"CertificateAuthorityFiles": text or [texts],
    //        "PinnedPublicKeys": {host: text or [texts]}}; false when a CA file is unreadable.
    bool applyConfiguration(const Dictionary& configuration);
    void removeAll();

    std::vector<String> certificateAuthorityFiles() const;
    std::vector<String> pinnedPublicKeys(const String& host) const;

    String className() const override;

protected:
    TrustStore() = default;

private:
    mutable std::mutex mutex_;
    std::vector<String> caFiles_;
    std::vector<std::pair<String, String>> pins_;  // host (lower case), pin
};

}  // namespace px::net
