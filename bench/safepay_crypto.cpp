// The wallet's field encryption against the raw libraries doing the same work with the same
// bytes out: a 1 KB field under the session key (AES-256-CBC of the length-prefixed, zero-padded
// text, then Base64) and the session key wrapped for the server (PKCS#1 v1.5 under the
// configured public key, a generator seeded afresh from the system for each call, then Base64).
// Before timing, both sides' outputs are checked: the field's cipher texts must be the same
// bytes and decrypt (the sandbox server's own OpenSSL code) to the field; both wrapped keys must
// unwrap with the sandbox's private key to the session key.
//
// Usage: bench_safepay_crypto [--rounds N]
#include <benchmark/benchmark.h>

#include <cstring>
#include <string>
#include <vector>

#include <mbedtls/aes.h>
#include <mbedtls/ctr_drbg.h>
#include <mbedtls/entropy_poll.h>
#include <mbedtls/rsa.h>

#include <sandbox/WalletCrypto.h>
#include <px/testing/TestSession.h>

#include "security/Utils/Encrypt/LibPolarssl/TulvanWalletEncrypt.h"
#include "security/Utils/Encrypt/LibPolarssl/encrypt_util.h"

#include "BenchHarness.h"

namespace {

namespace eu = qxw::encrypt_util;

// A plain table Base64 with padding.
std::string tableBase64(const unsigned char* p, std::size_t n) {
    static const char t[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
    std::string out((n + 2) / 3 * 4, '=');
    char* o = out.data();
    std::size_t i = 0;
    for (; i + 3 <= n; i += 3, o += 4) {
        unsigned v = (unsigned(p[i]) << 16) | (unsigned(p[i + 1]) << 8) | p[i + 2];
        o[0] = t[v >> 18], o[1] = t[(v >> 12) & 63], o[2] = t[(v >> 6) & 63], o[3] = t[v & 63];
    }
    if (n - i) {
        unsigned v = (unsigned(p[i]) << 16) | (n - i == 2 ? unsigned(p[i + 1]) << 8 : 0);
        o[0] = t[v >> 18], o[1] = t[(v >> 12) & 63];
        if (n - i == 2) o[2] = t[(v >> 6) & 63];
    }
    return out;
}

const std::string& field() {
    static const std::string f = [] {
        std::string s;
        while (s.size() < 1024) s += "6222020100012345|张三|13800001234|";
        s.resize(1024);
        return s;
    }();
    return f;
}

// The same frame the wallet makes: 8-byte little-endian length, the text zero-padded to
// a multiple of 16 with at least two zero bytes, AES-256-CBC with a zero IV, Base64.
std::string rawAesBase64(const std::string& text, const unsigned char* key) {
    const std::size_t padded = (text.size() + 17) & ~std::size_t(15);
    std::vector<unsigned char> frame(8 + padded, 0);
    for (int i = 0; i < 8; ++i) frame[i] = static_cast<unsigned char>((uint64_t(text.size()) >> (8 * i)) & 0xFF);
    std::vector<unsigned char> plain(padded, 0);
    std::memcpy(plain.data(), text.data(), text.size());
    mbedtls_aes_context aes;
    mbedtls_aes_init(&aes);
    mbedtls_aes_setkey_enc(&aes, key, 256);
    unsigned char iv[16] = {};
    mbedtls_aes_crypt_cbc(&aes, MBEDTLS_AES_ENCRYPT, padded, iv, plain.data(), frame.data() + 8);
    mbedtls_aes_free(&aes);
    return tableBase64(frame.data(), frame.size());
}

// The raw side of the key wrap: the public key parsed once, a fresh seeded generator per call.
struct RawRsa {
    mbedtls_rsa_context rsa;
    RawRsa() {
        mbedtls_rsa_init(&rsa, MBEDTLS_RSA_PKCS_V15, 0);
        mbedtls_mpi n, e;
        mbedtls_mpi_init(&n);
        mbedtls_mpi_init(&e);
        mbedtls_mpi_read_string(&n, 16, eu::modulusHex().c_str());
        mbedtls_mpi_read_string(&e, 16, "010001");
        mbedtls_rsa_import(&rsa, &n, nullptr, nullptr, nullptr, &e);
        mbedtls_rsa_complete(&rsa);
        mbedtls_mpi_free(&n);
        mbedtls_mpi_free(&e);
    }
    ~RawRsa() { mbedtls_rsa_free(&rsa); }
    // The generator is seeded from the system's generator, through mbed TLS's platform source.
    static int systemEntropy(void*, unsigned char* out, std::size_t n) {
        std::size_t got = 0;
        return mbedtls_platform_entropy_poll(nullptr, out, n, &got) == 0 && got == n ? 0 : -1;
    }
    std::string wrap(const unsigned char* key) {
        mbedtls_ctr_drbg_context drbg;
        mbedtls_ctr_drbg_init(&drbg);
        static const char pers[] = "rsa_encrypt";
        mbedtls_ctr_drbg_seed(&drbg, systemEntropy, nullptr, reinterpret_cast<const unsigned char*>(pers),
                              sizeof pers - 1);
        std::vector<unsigned char> out(mbedtls_rsa_get_len(&rsa));
        mbedtls_rsa_pkcs1_encrypt(&rsa, mbedtls_ctr_drbg_random, &drbg, MBEDTLS_RSA_PUBLIC,
                                  std::strlen(reinterpret_cast<const char*>(key)), key, out.data());
        mbedtls_ctr_drbg_free(&drbg);
        return tableBase64(out.data(), out.size());
    }
};

void compareAll(int rounds) {
    namespace qb = qxw::bench;
    px::testing::TestSession session;
    qb::check(eu::hasLocalKey() && !eu::modulusHex().empty(),
              "the security settings of the SDK's resource bundle were not read");
    const px::String text(field());
    const unsigned char* key = eu::randomKey();
    const std::string keyText(reinterpret_cast<const char*>(key));

    const std::string ours = qxw::TulvanWalletEncrypt::safePayEncrypt(text).utf8();
    qb::check(!ours.empty(), "safePayEncrypt gave nothing");
    qb::checkSame("safePayEncrypt against AES-256-CBC + table Base64", ours, rawAesBase64(field(), key));
    qb::check(sandbox::WalletCrypto::decrypt(px::String(ours), px::String(keyText)).utf8() == field(),
              "the sandbox does not read safePayEncrypt's cipher text back as the field");

    auto server = sandbox::WalletCrypto::loadTestKeys();
    qb::check(server != nullptr, "the sandbox's test keys were not read");
    RawRsa raw;
    const px::String wrapped = qxw::TulvanWalletEncrypt::safePayGetPW();
    qb::check(!wrapped.isEmpty(), "safePayGetPW gave nothing");
    qb::check(server->unwrapSessionKey(wrapped).utf8() == keyText,
              "safePayGetPW's key does not unwrap to the session key");
    qb::check(server->unwrapSessionKey(px::String(raw.wrap(key))).utf8() == keyText,
              "the raw RSA wrap does not unwrap to the session key");

    qb::print(qb::compare(
        "safePayEncrypt(1 KB) / raw AES-256-CBC + table Base64", rounds, 400,
        [&] { benchmark::DoNotOptimize(qxw::TulvanWalletEncrypt::safePayEncrypt(text)); },
        [&] { benchmark::DoNotOptimize(rawAesBase64(field(), key)); }));
    qb::print(qb::compare(
        "safePayGetPW / raw seeded mbedtls RSA encrypt + Base64", rounds, 40,
        [&] { benchmark::DoNotOptimize(qxw::TulvanWalletEncrypt::safePayGetPW()); },
        [&] { benchmark::DoNotOptimize(raw.wrap(key)); }));
}

}  // namespace

int main(int argc, char** argv) {
    const int rounds = qxw::bench::roundsFromArgs(argc, argv, 41);
    qxw::bench::useResources();
    compareAll(rounds);
    return 0;
}
