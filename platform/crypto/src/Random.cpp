#include <px/crypto/Random.h>

#include <mbedtls/ctr_drbg.h>
#include <mbedtls/entropy.h>
#include <mbedtls/entropy_poll.h>
#include <mbedtls/platform_util.h>

#include <cstdio>
#include <cstring>

namespace px::crypto {

namespace {

// Requests up to this many bytes are served from the bytes drawn ahead.
constexpr std::size_t kSmallRequest = 16;

// Seeds straight from the operating system's generator (getrandom), read through mbed TLS's own
// platform source. mbed TLS's entropy collector is not used: where the library is built with
// HAVEGE (Debian's is), setting one up runs that timing collector first, about 0.3 ms for every
// generator made (each RSA wrap makes one), and it adds nothing to the system's generator.
int systemEntropy(void*, unsigned char* out, std::size_t n) {
    while (n > 0) {
        std::size_t got = 0;
        if (mbedtls_platform_entropy_poll(nullptr, out, n, &got) != 0 || got == 0 || got > n)
            return MBEDTLS_ERR_ENTROPY_SOURCE_FAILED;
        out += got;
        n -= got;
    }
    return 0;
}

}  // namespace

struct CtrDrbg::State {
    mbedtls_ctr_drbg_context drbg;
    // Bytes drawn ahead for small requests: PKCS#1 v1.5 padding asks for its ~200 random bytes
    // one at a time, and each request of the generator costs four AES blocks however short it is.
    // A byte handed out is wiped from here; what is left is wiped with the generator.
    unsigned char ahead[64] = {};
    std::size_t aheadLeft = 0;
    State() { mbedtls_ctr_drbg_init(&drbg); }
    ~State() {
        mbedtls_platform_zeroize(ahead, sizeof ahead);
        mbedtls_ctr_drbg_free(&drbg);
    }
};

CtrDrbg::CtrDrbg() : state_(std::make_unique<State>()) {}
CtrDrbg::~CtrDrbg() = default;

std::shared_ptr<CtrDrbg> CtrDrbg::create(const String& personalisation, int* error) {
    std::shared_ptr<CtrDrbg> g(new CtrDrbg());
    const std::string& p = personalisation.utf8();
    int rc = mbedtls_ctr_drbg_seed(&g->state_->drbg, systemEntropy, nullptr,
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
    State& st = *state_;
    if (n > 0 && n <= kSmallRequest) {
        if (st.aheadLeft < n) {
            if (int rc = mbedtls_ctr_drbg_random(&st.drbg, st.ahead, sizeof st.ahead); rc != 0) return rc;
            st.aheadLeft = sizeof st.ahead;
        }
        unsigned char* from = st.ahead + (sizeof st.ahead - st.aheadLeft);
        std::memcpy(p, from, n);
        mbedtls_platform_zeroize(from, n);
        st.aheadLeft -= n;
        return 0;
    }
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
