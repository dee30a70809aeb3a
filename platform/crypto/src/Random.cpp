#include <px/crypto/Random.h>

#include <mbedtls/ctr_drbg.h>
#include <mbedtls/entropy.h>

#include <cstdio>

namespace px::crypto {

struct CtrDrbg::State {
    mbedtls_entropy_context entropy;
    mbedtls_ctr_drbg_context drbg;
    State() {
        mbedtls_entropy_init(&entropy);
        mbedtls_ctr_drbg_init(&drbg);
    }
    ~State() {
        mbedtls_ctr_drbg_free(&drbg);
        mbedtls_entropy_free(&entropy);
    }
};

CtrDrbg::CtrDrbg() : state_(std::make_unique<State>()) {}
CtrDrbg::~CtrDrbg() = default;

std::shared_ptr<CtrDrbg> CtrDrbg::create(const String& personalisation, int* error) {
    std::shared_ptr<CtrDrbg> g(new CtrDrbg());
    const std::string& p = personalisation.utf8();
    int rc = mbedtls_ctr_drbg_seed(&g->state_->drbg, mbedtls_entropy_func, &g->state_->entropy,
                                   reinterpret_cast<const unsigned char*>(p.data()), p.size());
    if (error) *error = rc;
    if (rc != 0) return nullptr;
    return g;
}

std::shared_ptr<CtrDrbg> CtrDrbg::shared() {
    static const std::shared_ptr<CtrDrbg> instance = create("px.crypto.shared");
    return instance;
}

int CtrDrbg::fill(void* out, std::size_t n) {
    std::lock_guard<std::mutex> lock(mu_);
    auto* p = static_cast<unsigned char*>(out);
    // The generator hands out at most MBEDTLS_CTR_DRBG_MAX_REQUEST bytes per call.
    while (n > 0) {
        std::size_t chunk = n < MBEDTLS_CTR_DRBG_MAX_REQUEST ? n : MBEDTLS_CTR_DRBG_MAX_REQUEST;
        int rc = mbedtls_ctr_drbg_random(&state_->drbg, p, chunk);
        if (rc != 0) return rc;
        p += chunk;
        n -= chunk;
    }
    return 0;
}

Data CtrDrbg::bytes(std::size_t n) {
    std::vector<uint8_t> out(n);
    if (fill(out.data(), n) != 0) return Data();
    return Data(std::move(out));
}

int CtrDrbg::callback(void* self, unsigned char* out, std::size_t n) {
    return static_cast<CtrDrbg*>(self)->fill(out, n);
}

Data secureRandomBytes(std::size_t n) {
    auto g = CtrDrbg::shared();
    return g ? g->bytes(n) : Data();
}

uint32_t random32() {
    uint32_t v = 0;
    auto g = CtrDrbg::shared();
    if (!g || g->fill(&v, sizeof v) != 0) return 0;
    return v;
}

uint32_t randomUniform(uint32_t upperBound) {
    if (upperBound < 2 || !CtrDrbg::shared()) return 0;
    // Reject the low values that would make the remainder uneven.
    uint32_t min = uint32_t(-upperBound) % upperBound;
    for (;;) {
        uint32_t r = random32();
        if (r >= min) return r % upperBound;
    }
}

String randomString(std::size_t n, const String& alphabet) {
    std::u32string chars = alphabet.codePoints();
    if (chars.empty()) return alphabet.isNil() ? String() : String::empty();
    std::string out;
    for (std::size_t i = 0; i < n; ++i)
        out += String::fromCodePoint(chars[randomUniform(uint32_t(chars.size()))]).utf8();
    return String(std::move(out));
}

String uuidString() {
    uint8_t b[16] = {0};
    auto g = CtrDrbg::shared();
    if (g) g->fill(b, sizeof b);
    b[6] = uint8_t((b[6] & 0x0F) | 0x40);  // version 4
    b[8] = uint8_t((b[8] & 0x3F) | 0x80);  // RFC 4122 variant
    char buf[37];
    std::snprintf(buf, sizeof buf, "%02X%02X%02X%02X-%02X%02X-%02X%02X-%02X%02X-%02X%02X%02X%02X%02X%02X", b[0], b[1],
                  b[2], b[3], b[4], b[5], b[6], b[7], b[8], b[9], b[10], b[11], b[12], b[13], b[14], b[15]);
    return String(buf);
}

}  // namespace px::crypto
