// Certificates from outside (a downloaded login certificate): DER or PEM reading, every field
// read back, and a verification against the certificate itself as pin and root.
#include <cstdint>
#include <cstdlib>

#include <px/crypto/X509Certificate.h>

using namespace px;
using namespace px::crypto;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    for (auto& c : X509Certificate::certificatesFromData(Data(data, size))) {
        c->subject();
        c->issuer();
        c->serialNumberHex();
        c->notBefore();
        c->notAfter();
        c->rsaPublicKey();
        if (c->subjectPublicKeyInfoSha256().length() != 32) std::abort();
        CertificateTrust trust;
        trust.authorities = {c};
        trust.at = c->notBefore();
        c->verify(trust);
        trust.authorities.clear();
        trust.pins = {c->publicKeyPin()};
        c->verify(trust);
        if (X509Certificate::fromData(c->derData()) == nullptr) std::abort();
    }
    return 0;
}
