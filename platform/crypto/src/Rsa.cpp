/*
 * Wraps an mbed TLS RSA context as a key object that is built from hex numbers, a certificate, PEM
 * or DER data, or freshly generated. The parsing factories read into temporary library objects,
 * copy the numbers into a new key and return nullptr when a step fails. Operations check lengths
 * and the private flag first, fetch a random generator where one is needed, then hold the key's
 * mutex for the library call. That mutex is not recursive, so code holding it must not call
 * bitLength, modulusHex, exponentHex or another method that locks.
 */
#include <px/crypto/Rsa.h>

#include <mbedtls/bignum.h>
#include <mbedtls/pk.h>
#include <mbedtls/platform_util.h>
#include <mbedtls/rsa.h>
#include <mbedtls/x509_crt.h>

#include <mutex>
#include <string>
#include <vector>

#include <px/crypto/Random.h>

namespace px::crypto {

struct RsaKey::Impl {
    mbedtls_rsa_context rsa;
    // Written only while a key is being built, before any caller has it, which is why the methods
    // read it without taking the mutex.
    bool isPrivate = false;
    // Private operations update the blinding values inside the context.
    mutable std::mutex mu;
    // The v1.5 padding chosen here is what encrypt, decrypt, sign and verify get from the library.
    // The raw methods and privateEncrypt and publicDecrypt call the bare RSA operation, which
    // ignores it.
    Impl() { mbedtls_rsa_init(&rsa, MBEDTLS_RSA_PKCS_V15, 0); }
    ~Impl() { mbedtls_rsa_free(&rsa); }
};

namespace {

// Frees the number on scope exit, so the many early returns below need no cleanup of their own.
struct Mpi {
    mbedtls_mpi v;
    Mpi() { mbedtls_mpi_init(&v); }
    ~Mpi() { mbedtls_mpi_free(&v); }
};

struct Pk {
    mbedtls_pk_context v;
    Pk() { mbedtls_pk_init(&v); }
    ~Pk() { mbedtls_pk_free(&v); }
};

// PEM input must end with a NUL counted in its length; DER goes as it is.
std::vector<unsigned char> parserInput(const Data& d) {
    std::vector<unsigned char> buf(d.bytes(), d.bytes() + d.length());
    std::string_view text(reinterpret_cast<const char*>(buf.data()), buf.size());
    // PEM text that already ends in a NUL is not given a second one.
    if (text.find("-----BEGIN ") != std::string_view::npos && (buf.empty() || buf.back() != 0)) buf.push_back(0);
    return buf;
}

// Stricter than mbedtls_mpi_read_string, which would accept a leading minus sign. An empty string,
// spaces and a "0x" prefix are refused too; an odd number of digits is fine.
bool isHex(const String& s) {
    if (s.isEmpty()) return false;
    for (char c : s.utf8())
        if (!((c >= '0' && c <= '9') || (c >= 'a' && c <= 'f') || (c >= 'A' && c <= 'F'))) return false;
    return true;
}

// The result selects the digest identifier that PKCS#1 v1.5 signatures carry in front of the hash,
// so sign and verify must both map through here.
mbedtls_md_type_t mdType(DigestAlgorithm a) {
    switch (a) {
    case DigestAlgorithm::MD5:
        return MBEDTLS_MD_MD5;
    case DigestAlgorithm::SHA1:
        return MBEDTLS_MD_SHA1;
    case DigestAlgorithm::SHA256:
        return MBEDTLS_MD_SHA256;
    }
    return MBEDTLS_MD_NONE;
}

String mpiHex(const mbedtls_mpi& m) {
    std::size_t n = 0;
    // Called with no buffer, this fails on purpose and only stores the needed size in n.
    mbedtls_mpi_write_string(&m, 16, nullptr, 0, &n);
    std::string s(n, '\0');
    if (mbedtls_mpi_write_string(&m, 16, s.data(), s.size(), &n) != 0) return String();
    // The second call sets n to the length really written, with its NUL. An exponent of 65537 is
    // written as "010001", so n is 7 and six digits are kept.
    s.resize(n ? n - 1 : 0);
    return String(std::move(s));
}

}  // namespace

RsaKey::RsaKey() : impl_(std::make_unique<Impl>()) {}
RsaKey::~RsaKey() = default;

namespace {
// Makes a key object from a parsed context (copied) after checking it.
std::shared_ptr<RsaKey> adopt(const mbedtls_rsa_context* src, bool isPrivate);
}  // namespace

// Lets functions that are not members of RsaKey, such as adopt, create a key and reach its Impl.
// The factories here all create keys through make, so the cast in impl meets the type it names.
struct RsaKeyMaker : RsaKey {
    static std::shared_ptr<RsaKey> make() { return std::shared_ptr<RsaKey>(new RsaKeyMaker()); }
    static Impl& impl(RsaKey& k) { return *static_cast<RsaKeyMaker&>(k).impl_; }
    static const Impl& impl(const RsaKey& k) { return *static_cast<const RsaKeyMaker&>(k).impl_; }
};

namespace {
std::shared_ptr<RsaKey> adopt(const mbedtls_rsa_context* src, bool isPrivate) {
    auto key = RsaKeyMaker::make();
    auto& impl = RsaKeyMaker::impl(*key);
    if (mbedtls_rsa_copy(&impl.rsa, src) != 0) return nullptr;
    // mbedtls_rsa_copy also takes over the padding mode of the source, so the mode is set again
    // after the copy.
    mbedtls_rsa_set_padding(&impl.rsa, MBEDTLS_RSA_PKCS_V15, 0);
    // A failed check drops the half-built key with the shared pointer; src still belongs to the
    // caller.
    if (isPrivate ? mbedtls_rsa_check_privkey(&impl.rsa) != 0 : mbedtls_rsa_check_pubkey(&impl.rsa) != 0)
        return nullptr;
    impl.isPrivate = isPrivate;
    return key;
}

std::shared_ptr<RsaKey> fromPk(const mbedtls_pk_context& pk, bool isPrivate) {
    // mbedtls_pk_rsa does not check what the context holds, so the type test must come first. An
    // elliptic curve key ends here with nullptr.
    if (mbedtls_pk_get_type(&pk) != MBEDTLS_PK_RSA) return nullptr;
    return adopt(mbedtls_pk_rsa(pk), isPrivate);
}

// Sets out to a borrowed pointer: the caller's generator, which must outlive the operation, or the
// shared one.
int rng(CtrDrbg* given, CtrDrbg*& out) {
    if (given) {
        out = given;
        return 0;
    }
    // The static reference keeps the shared generator alive after this function returns, so the
    // raw pointer stays valid.
    static std::shared_ptr<CtrDrbg> shared = CtrDrbg::shared();
    out = shared.get();
    return out ? 0 : kRsaRandomFailed;
}
}  // namespace

std::shared_ptr<RsaKey> RsaKey::publicKeyFromHex(const String& modulusHex, const String& exponentHex) {
    if (!isHex(modulusHex) || !isHex(exponentHex)) return nullptr;
    Mpi n, e;
    if (mbedtls_mpi_read_string(&n.v, 16, modulusHex.c_str()) != 0) return nullptr;
    if (mbedtls_mpi_read_string(&e.v, 16, exponentHex.c_str()) != 0) return nullptr;
    auto key = RsaKeyMaker::make();
    auto& impl = RsaKeyMaker::impl(*key);
    if (mbedtls_rsa_import(&impl.rsa, &n.v, nullptr, nullptr, nullptr, &e.v) != 0) return nullptr;
    // Completing a context that has only the modulus and exponent is allowed and leaves it public.
    // The check then refuses unusable numbers such as an even modulus or an even exponent.
    if (mbedtls_rsa_complete(&impl.rsa) != 0 || mbedtls_rsa_check_pubkey(&impl.rsa) != 0) return nullptr;
    return key;
}

std::shared_ptr<RsaKey> RsaKey::publicKeyFromCertificate(const Data& derOrPem) {
    if (derOrPem.isEmpty()) return nullptr;
    auto buf = parserInput(derOrPem);
    mbedtls_x509_crt crt;
    mbedtls_x509_crt_init(&crt);
    std::shared_ptr<RsaKey> key;
    // For PEM a positive result counts the certificates that could not be parsed, so comparing
    // with 0 also refuses a partly readable bundle. With several certificates the key is taken
    // from the first. It is a copy, so freeing crt afterwards does not touch it.
    if (mbedtls_x509_crt_parse(&crt, buf.data(), buf.size()) == 0) key = fromPk(crt.pk, false);
    mbedtls_x509_crt_free(&crt);
    return key;
}

std::shared_ptr<RsaKey> RsaKey::publicKeyFromData(const Data& derOrPem) {
    if (derOrPem.isEmpty()) return nullptr;
    auto buf = parserInput(derOrPem);
    Pk pk;
    if (mbedtls_pk_parse_public_key(&pk.v, buf.data(), buf.size()) != 0) return nullptr;
    return fromPk(pk.v, false);
}

std::shared_ptr<RsaKey> RsaKey::privateKeyFromData(const Data& derOrPem, const String& password) {
    if (derOrPem.isEmpty()) return nullptr;
    auto buf = parserInput(derOrPem);
    Pk pk;
    // A nil password is passed as a null pointer, an empty one as a real pointer with length 0, so
    // the parser can tell "none given" from "empty".
    const std::string& pw = password.utf8();
    int rc = mbedtls_pk_parse_key(&pk.v, buf.data(), buf.size(),
                                  password.isNil() ? nullptr : reinterpret_cast<const unsigned char*>(pw.data()),
                                  password.isNil() ? 0 : pw.size());
    // The buffer holds a copy of the private key, so it is wiped before rc is looked at, on
    // success and on failure alike.
    mbedtls_platform_zeroize(buf.data(), buf.size());
    if (rc != 0) return nullptr;
    return fromPk(pk.v, true);
}

std::shared_ptr<RsaKey> RsaKey::generate(unsigned bits, int exponent) {
    CtrDrbg* g = nullptr;
    if (rng(nullptr, g) != 0) return nullptr;
    auto key = RsaKeyMaker::make();
    auto& impl = RsaKeyMaker::impl(*key);
    if (mbedtls_rsa_gen_key(&impl.rsa, CtrDrbg::callback, g, bits, exponent) != 0) return nullptr;
    // Set only after generation succeeded; until then the key counts as public.
    impl.isPrivate = true;
    return key;
}

bool RsaKey::isPrivate() const { return impl_->isPrivate; }
// Reads a length stored in the context when the modulus was set, so it takes no lock.
std::size_t RsaKey::sizeInBytes() const { return mbedtls_rsa_get_len(&impl_->rsa); }
// Counts the exact bits of the modulus, where sizeInBytes rounds up: a 1023-bit modulus gives 1023
// here and 128 there. Returns 0 if the export fails.
std::size_t RsaKey::bitLength() const {
    Mpi n;
    std::lock_guard<std::mutex> lock(impl_->mu);
    if (mbedtls_rsa_export(&impl_->rsa, &n.v, nullptr, nullptr, nullptr, nullptr) != 0) return 0;
    return mbedtls_mpi_bitlen(&n.v);
}

String RsaKey::modulusHex() const {
    Mpi n;
    std::lock_guard<std::mutex> lock(impl_->mu);
    if (mbedtls_rsa_export(&impl_->rsa, &n.v, nullptr, nullptr, nullptr, nullptr) != 0) return String();
    return mpiHex(n.v);
}

String RsaKey::exponentHex() const {
    Mpi e;
    std::lock_guard<std::mutex> lock(impl_->mu);
    if (mbedtls_rsa_export(&impl_->rsa, nullptr, nullptr, nullptr, nullptr, &e.v) != 0) return String();
    return mpiHex(e.v);
}

// Copies only the modulus and exponent into a fresh key, so the result holds no private numbers,
// has its own mutex and reports isPrivate as false.
std::shared_ptr<RsaKey> RsaKey::publicKey() const {
    Mpi n, e;
    {
        std::lock_guard<std::mutex> lock(impl_->mu);
        if (mbedtls_rsa_export(&impl_->rsa, &n.v, nullptr, nullptr, nullptr, &e.v) != 0) return nullptr;
    }
    auto key = RsaKeyMaker::make();
    auto& impl = RsaKeyMaker::impl(*key);
    if (mbedtls_rsa_import(&impl.rsa, &n.v, nullptr, nullptr, nullptr, &e.v) != 0) return nullptr;
    if (mbedtls_rsa_complete(&impl.rsa) != 0) return nullptr;
    return key;
}

namespace {
// Works on a copy of the key inside a pk context, since the PEM writers take that type. The lock
// covers just the copying, and the slower encoding runs without it.
String writePem(const RsaKey::Impl& impl, bool privatePart) {
    Pk pk;
    if (mbedtls_pk_setup(&pk.v, mbedtls_pk_info_from_type(MBEDTLS_PK_RSA)) != 0) return String();
    {
        std::lock_guard<std::mutex> lock(impl.mu);
        if (mbedtls_rsa_copy(mbedtls_pk_rsa(pk.v), &impl.rsa) != 0) return String();
    }
    // A key whose PEM text does not fit makes the writer fail, and the result is then an empty
    // String.
    std::vector<unsigned char> buf(16384);
    int rc = privatePart ? mbedtls_pk_write_key_pem(&pk.v, buf.data(), buf.size())
                         : mbedtls_pk_write_pubkey_pem(&pk.v, buf.data(), buf.size());
    // The writer ends the text with a NUL, which is how its length is found here. The string must
    // be built before the buffer is wiped.
    String out = rc == 0 ? String(std::string(reinterpret_cast<const char*>(buf.data()))) : String();
    mbedtls_platform_zeroize(buf.data(), buf.size());
    return out;
}
}  // namespace

String RsaKey::publicKeyPem() const { return writePem(*impl_, false); }
String RsaKey::privateKeyPem() const { return impl_->isPrivate ? writePem(*impl_, true) : String(); }

RsaResult RsaKey::encrypt(const Data& plain, CtrDrbg* given) const {
    std::size_t k = sizeInBytes();
    // PKCS#1 v1.5 padding takes at least 11 bytes: 00 02, eight random bytes and 00. A 2048-bit
    // key has k = 256 and so takes up to 245 bytes. Adding 11 to the length, instead of
    // subtracting it from k, cannot wrap below zero for a tiny key.
    if (plain.length() + 11 > k) return {kRsaInputTooLong, Data()};
    CtrDrbg* g = nullptr;
    if (rng(given, g) != 0) return {kRsaRandomFailed, Data()};
    std::vector<uint8_t> out(k);
    // Gives the library a valid address to read from when the plain text is empty.
    static const unsigned char none = 0;
    std::lock_guard<std::mutex> lock(impl_->mu);
    int rc = mbedtls_rsa_pkcs1_encrypt(&impl_->rsa, CtrDrbg::callback, g, MBEDTLS_RSA_PUBLIC, plain.length(),
                                       plain.length() ? plain.bytes() : &none, out.data());
    if (rc == MBEDTLS_ERR_RSA_RNG_FAILED) return {kRsaRandomFailed, Data()};
    if (rc != 0) return {kRsaFailed, Data()};
    return {kRsaOk, Data(std::move(out))};
}

RsaResult RsaKey::decrypt(const Data& cipher) const {
    if (!impl_->isPrivate) return {kRsaNotPrivate, Data()};
    std::size_t k = sizeInBytes();
    // The library call below takes no input length and reads k bytes, so a shorter cipher text
    // must not get past this line.
    if (cipher.length() != k) return {cipher.length() > k ? kRsaInputTooLong : kRsaBadInput, Data()};
    CtrDrbg* g = nullptr;
    if (rng(nullptr, g) != 0) return {kRsaRandomFailed, Data()};
    std::vector<uint8_t> out(k);
    std::size_t olen = 0;
    std::lock_guard<std::mutex> lock(impl_->mu);
    // The generator is used for blinding the private operation, not for the result. Library errors
    // all map to kRsaFailed, so bad padding has no status of its own.
    int rc = mbedtls_rsa_pkcs1_decrypt(&impl_->rsa, CtrDrbg::callback, g, MBEDTLS_RSA_PRIVATE, &olen, cipher.bytes(),
                                       out.data(), out.size());
    if (rc != 0) return {kRsaFailed, Data()};
    out.resize(olen);
    return {kRsaOk, Data(std::move(out))};
}

// Pads the data by hand and applies the private key to the block. Unlike sign, it neither hashes
// the input nor adds a digest identifier; publicDecrypt is the inverse.
RsaResult RsaKey::privateEncrypt(const Data& plain) const {
    if (!impl_->isPrivate) return {kRsaNotPrivate, Data()};
    std::size_t k = sizeInBytes();
    if (plain.length() + 11 > k) return {kRsaInputTooLong, Data()};
    CtrDrbg* g = nullptr;
    if (rng(nullptr, g) != 0) return {kRsaRandomFailed, Data()};
    // Block type 1: 00 01 FF ... FF 00 data.
    std::vector<uint8_t> block(k, 0xFF);
    block[0] = 0x00;
    block[1] = 0x01;
    // With k = 256 and 20 bytes of data the zero goes to index 235, the FF run fills 2 to 234 and
    // the data 236 to 255. The length check above guarantees at least eight FF bytes.
    block[k - plain.length() - 1] = 0x00;
    std::copy(plain.bytes(), plain.bytes() + plain.length(), block.end() - std::ptrdiff_t(plain.length()));
    std::vector<uint8_t> out(k);
    std::lock_guard<std::mutex> lock(impl_->mu);
    int rc = mbedtls_rsa_private(&impl_->rsa, CtrDrbg::callback, g, block.data(), out.data());
    if (rc != 0) return {kRsaFailed, Data()};
    return {kRsaOk, Data(std::move(out))};
}

RsaResult RsaKey::publicDecrypt(const Data& cipher) const {
    std::size_t k = sizeInBytes();
    if (cipher.length() != k) return {cipher.length() > k ? kRsaInputTooLong : kRsaBadInput, Data()};
    std::vector<uint8_t> block(k);
    {
        std::lock_guard<std::mutex> lock(impl_->mu);
        // Fails for a cipher text that, read as a number, is not below the modulus.
        int rc = mbedtls_rsa_public(&impl_->rsa, cipher.bytes(), block.data());
        if (rc != 0) return {kRsaBadInput, Data()};
    }
    // Strip block type 1 padding: 00 01, at least eight FF, 00, then the data.
    if (k < 11 || block[0] != 0x00 || block[1] != 0x01) return {kRsaFailed, Data()};
    std::size_t i = 2;
    while (i < k && block[i] == 0xFF) ++i;
    // The shortest accepted run of FF covers indexes 2 to 9, so i is 10 and i - 2 is 8. A block
    // that is FF to the end has i equal to k and is refused before block[i] is read.
    if (i >= k || block[i] != 0x00 || i - 2 < 8) return {kRsaFailed, Data()};
    ++i;
    return {kRsaOk, Data(block.data() + i, k - i)};
}

namespace {
// The input as exactly k big-endian bytes, below the modulus; empty on failure.
std::vector<uint8_t> rawBlock(const mbedtls_rsa_context& rsa, const Data& input, std::size_t k, int& status) {
    // Set on entry, so callers may pass an uninitialised status. They must already hold the key's
    // mutex, because the export below reads the context without locking.
    status = kRsaOk;
    if (input.length() > k) {
        status = kRsaInputTooLong;
        return {};
    }
    if (input.isEmpty()) {
        status = kRsaBadInput;
        return {};
    }
    std::vector<uint8_t> block(k, 0);
    // Right-aligned, so the leading zeros leave the value unchanged: with k = 128, three input
    // bytes follow 125 zeros.
    std::copy(input.bytes(), input.bytes() + input.length(), block.end() - std::ptrdiff_t(input.length()));
    Mpi n, t;
    if (mbedtls_rsa_export(&rsa, &n.v, nullptr, nullptr, nullptr, nullptr) != 0 ||
        mbedtls_mpi_read_binary(&t.v, block.data(), block.size()) != 0 || mbedtls_mpi_cmp_mpi(&t.v, &n.v) >= 0) {
        status = kRsaBadInput;
        return {};
    }
    return block;
}
}  // namespace

// Applies the public key with no padding at all. The output is k bytes long with leading zeros
// kept, so it can go straight into privateRaw.
RsaResult RsaKey::publicRaw(const Data& input) const {
    std::size_t k = sizeInBytes();
    int status;
    std::lock_guard<std::mutex> lock(impl_->mu);
    auto block = rawBlock(impl_->rsa, input, k, status);
    if (status != kRsaOk) return {status, Data()};
    std::vector<uint8_t> out(k);
    if (mbedtls_rsa_public(&impl_->rsa, block.data(), out.data()) != 0) return {kRsaFailed, Data()};
    return {kRsaOk, Data(std::move(out))};
}

RsaResult RsaKey::privateRaw(const Data& input) const {
    if (!impl_->isPrivate) return {kRsaNotPrivate, Data()};
    CtrDrbg* g = nullptr;
    if (rng(nullptr, g) != 0) return {kRsaRandomFailed, Data()};
    std::size_t k = sizeInBytes();
    int status;
    std::lock_guard<std::mutex> lock(impl_->mu);
    auto block = rawBlock(impl_->rsa, input, k, status);
    if (status != kRsaOk) return {status, Data()};
    std::vector<uint8_t> out(k);
    if (mbedtls_rsa_private(&impl_->rsa, CtrDrbg::callback, g, block.data(), out.data()) != 0)
        return {kRsaFailed, Data()};
    return {kRsaOk, Data(std::move(out))};
}

RsaResult RsaKey::sign(DigestAlgorithm algorithm, const Data& message) const {
    if (!impl_->isPrivate) return {kRsaNotPrivate, Data()};
    CtrDrbg* g = nullptr;
    if (rng(nullptr, g) != 0) return {kRsaRandomFailed, Data()};
    // Hashing needs no key, so it is done before the lock and a long message does not hold up
    // other users of the key.
    Data hash = digest(algorithm, message);
    std::vector<uint8_t> out(sizeInBytes());
    std::lock_guard<std::mutex> lock(impl_->mu);
    int rc = mbedtls_rsa_pkcs1_sign(&impl_->rsa, CtrDrbg::callback, g, MBEDTLS_RSA_PRIVATE, mdType(algorithm),
                                    unsigned(hash.length()), hash.bytes(), out.data());
    if (rc != 0) return {kRsaFailed, Data()};
    return {kRsaOk, Data(std::move(out))};
}

bool RsaKey::verify(DigestAlgorithm algorithm, const Data& message, const Data& signature) const {
    // mbedtls_rsa_pkcs1_verify takes no signature length and reads as many bytes as the modulus
    // has, so a shorter signature would be read past its end.
    if (signature.length() != sizeInBytes()) return false;
    Data hash = digest(algorithm, message);
    std::lock_guard<std::mutex> lock(impl_->mu);
    // The public operation needs no blinding, hence no generator. A private key can verify too,
    // since it also holds the modulus and exponent.
    return mbedtls_rsa_pkcs1_verify(&impl_->rsa, nullptr, nullptr, MBEDTLS_RSA_PUBLIC, mdType(algorithm),
                                    unsigned(hash.length()), hash.bytes(), signature.bytes()) == 0;
}

String RsaKey::description() const {
    return String("<RsaKey: ") + String(std::to_string(bitLength())) +
           (isPrivate() ? " bits, private>" : " bits, public>");
}

}  // namespace px::crypto
