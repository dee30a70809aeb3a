#include <px/net/TrustStore.h>

#include <cstdio>

#include <openssl/pem.h>
#include <openssl/x509.h>

#include <px/system/Session.h>

#include "UrlParts.h"

namespace px::net {

namespace {

bool readableCAFile(const String& path) {
    FILE* f = std::fopen(path.c_str(), "rb");
    if (!f) return false;
    X509* cert = PEM_read_X509(f, nullptr, nullptr, nullptr);
    std::fclose(f);
    if (!cert) return false;
    X509_free(cert);
    return true;
}

std::vector<String> texts(const Value& v) {
    std::vector<String> out;
    if (v.isString()) out.push_back(v.string());
    for (const Value& e : v.array())
        if (e.isString()) out.push_back(e.string());
    return out;
}

}  // namespace

TrustStoreRef TrustStore::create() { return TrustStoreRef(new TrustStore()); }

TrustStoreRef TrustStore::shared() {
    if (system::Session::current()) return system::session().singleton<TrustStore>();
    static TrustStoreRef process = create();
    return process;
}

bool TrustStore::addCertificateAuthorityFile(const String& pemPath) {
    if (pemPath.isEmpty() || !readableCAFile(pemPath)) return false;
    std::lock_guard<std::mutex> lock(mutex_);
    for (auto& f : caFiles_)
        if (f == pemPath) return true;
    caFiles_.push_back(pemPath);
    return true;
}

void TrustStore::pinPublicKey(const String& host, const String& base64Sha256) {
    if (host.isEmpty() || base64Sha256.isEmpty()) return;
    std::lock_guard<std::mutex> lock(mutex_);
    pins_.emplace_back(String(detail::lower(host.utf8())), base64Sha256.trim());
}

bool TrustStore::applyConfiguration(const Dictionary& configuration) {
    bool ok = true;
    for (auto& path : texts(configuration["CertificateAuthorityFiles"])) ok = addCertificateAuthorityFile(path) && ok;
    for (auto& [host, pins] : configuration["PinnedPublicKeys"].dictionary())
        for (auto& pin : texts(pins)) pinPublicKey(host, pin);
    return ok;
}

void TrustStore::removeAll() {
    std::lock_guard<std::mutex> lock(mutex_);
    caFiles_.clear();
    pins_.clear();
}

std::vector<String> TrustStore::certificateAuthorityFiles() const {
    std::lock_guard<std::mutex> lock(mutex_);
    return caFiles_;
}

std::vector<String> TrustStore::pinnedPublicKeys(const String& host) const {
    std::string h = detail::lower(host.utf8());
    std::lock_guard<std::mutex> lock(mutex_);
    std::vector<String> out;
    for (auto& [k, v] : pins_)
        if (k.utf8() == h) out.push_back(v);
    return out;
}

String TrustStore::className() const { return "PXTrustStore"; }

}  // namespace px::net
