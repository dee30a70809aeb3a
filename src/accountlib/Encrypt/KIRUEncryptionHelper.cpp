#include "accountlib/Encrypt/KIRUEncryptionHelper.h"

#include <cstring>

#include <px/base/Base64.h>
#include <px/base/Date.h>
#include <px/crypto/Aes.h>
#include <px/crypto/Random.h>
#include <px/crypto/X509Certificate.h>
#include <px/dispatch/Semaphore.h>
#include <px/net/HTTPClient.h>
#include <px/net/TrustStore.h>
#include <px/net/URLRequest.h>
#include <px/storage/FileManager.h>
#include <px/system/Session.h>

#include "accountlib/Config/KIRUSettings.h"
#include "accountlib/Encrypt/RSA.h"
#include "accountlib/Utils/KIRUJSONUtility.h"
#include "accountlib/Utils/KIRUURLFactory.h"
#include "accountlib/Utils/KIRUUtils.h"
#include "accountlib/Utils/NSString+KIRUStringAdditions.h"

namespace qxw {

namespace {
px::Data field16(const px::Data& bytes) {
    std::vector<uint8_t> f(16, 0);
    if (!bytes.isNil()) std::copy_n(bytes.bytes(), std::min<std::size_t>(16, bytes.length()), f.begin());
    return px::Data(std::move(f));
}

constexpr int kCertAttempts = 3;
constexpr std::size_t kPieceUnits = 64;
constexpr std::size_t kMaxCertAnswer = 64 * 1024;
}  // namespace

std::shared_ptr<KIRUEncryptionHelper> KIRUEncryptionHelper::create() {
    return std::shared_ptr<KIRUEncryptionHelper>(new KIRUEncryptionHelper());
}

std::shared_ptr<KIRUEncryptionHelper> KIRUEncryptionHelper::sharedInstance() {
    return px::system::session().singleton<KIRUEncryptionHelper>();
}

px::String KIRUEncryptionHelper::random32String() {
    return px::crypto::randomString(16, "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz1234567890");
}

px::String KIRUEncryptionHelper::getAESKey() {
    std::lock_guard<std::mutex> lock(mutex_);
    if (aesKey_.isNil()) aesKey_ = random32String();
    return aesKey_;
}

void KIRUEncryptionHelper::setAESKey(const px::String& key) {
    std::lock_guard<std::mutex> lock(mutex_);
    aesKey_ = key;
}

px::String KIRUEncryptionHelper::reverse(const px::String& text) {
    if (text.isNil()) return {};
    const std::u32string cps = text.codePoints();
    px::String out = px::String::empty();
    for (auto it = cps.rbegin(); it != cps.rend(); ++it) out += px::String::fromCodePoint(*it);
    return out;
}

px::Data KIRUEncryptionHelper::paddingBlock(const px::Data& data) {
    px::Data out = data.isNil() ? px::Data::empty() : data;
    const std::size_t rem = out.length() % 16;
    if (rem != 0) out.vec().resize(out.length() + (16 - rem), 0x20);
    return out;
}

px::Data KIRUEncryptionHelper::encryptAESDataKeyIv(const px::Data& data, const px::Data& key, const px::Data& iv) {
    if (data.isNil()) return {};
    auto r = px::crypto::aesCbcEncrypt(field16(key), field16(iv), data, px::crypto::AesPadding::None);
    return r.ok() ? r.data : px::Data();
}

px::Data KIRUEncryptionHelper::decryptAESDataKeyIv(const px::Data& data, const px::Data& key, const px::Data& iv) {
    if (data.isNil()) return {};
    auto r = px::crypto::aesCbcDecrypt(field16(key), field16(iv), data, px::crypto::AesPadding::None);
    return r.ok() ? r.data : px::Data();
}

px::Data KIRUEncryptionHelper::AES128EncryptToData(const px::String& text) {
    if (text.isNil()) return {};
    const px::String key = getAESKey();
    return encryptAESDataKeyIv(paddingBlock(px::Data::fromUtf8(text)), px::Data::fromUtf8(key),
                               px::Data::fromUtf8(reverse(key)));
}

px::String KIRUEncryptionHelper::AES128Encrypt(const px::String& text) {
    const px::Data c = AES128EncryptToData(text);
    return c.isNil() ? px::String() : px::Base64::encode(c);
}

px::Data KIRUEncryptionHelper::AES128DecryptToData(const px::String& base64) {
    if (base64.isNil()) return {};
    const px::Data c = px::Base64::decode(base64, px::Base64::IgnoreUnknownCharacters);
    if (c.isNil()) return {};
    const px::String key = getAESKey();
    return decryptAESDataKeyIv(c, px::Data::fromUtf8(key), px::Data::fromUtf8(reverse(key)));
}

px::String KIRUEncryptionHelper::AES128Decrypt(const px::String& base64) {
    const px::Data p = AES128DecryptToData(base64);
    return p.isNil() ? px::String() : p.utf8String();
}

px::String KIRUEncryptionHelper::AES128EncryptWithKey(const px::String& text, const px::String& key) {
    if (text.isNil() || key.isEmpty()) return {};
    const px::Data c = encryptAESDataKeyIv(paddingBlock(px::Data::fromUtf8(text)), px::Data::fromUtf8(key),
                                           px::Data::fromUtf8(reverse(key)));
    return c.isNil() ? px::String() : px::Base64::encode(c);
}

px::String KIRUEncryptionHelper::AES128DecryptWithKey(const px::String& base64, const px::String& key) {
    if (base64.isNil() || key.isEmpty()) return {};
    const px::Data c = px::Base64::decode(base64, px::Base64::IgnoreUnknownCharacters);
    if (c.isNil()) return {};
    const px::Data p = decryptAESDataKeyIv(c, px::Data::fromUtf8(key), px::Data::fromUtf8(reverse(key)));
    return p.isNil() ? px::String() : p.utf8String();
}

void KIRUEncryptionHelper::createFileIfNotExist(const px::String& path) {
    if (path.isNil()) return;
    auto fm = px::storage::FileManager::defaultManager();
    if (fm->fileExistsAtPath(path)) return;
    const px::Range slash = path.rangeOfString("/", px::BackwardsSearch);
    if (slash.location == px::NotFound) return;
    fm->createDirectoryAtPath(path.substringToIndex(slash.location), true);
}

void KIRUEncryptionHelper::saveCertCertFilePath(const px::String& cert, const px::String& path) {
    if (cert.isEmpty() || path.isEmpty()) return;
    createFileIfNotExist(path);
    const std::string& t = cert.utf8();
    const std::size_t first = t.find('\n');
    if (first == std::string::npos) return;
    std::size_t end = t.size();
    if (end > 0 && t[end - 1] == '\n') --end;
    const std::size_t last = t.rfind('\n', end == 0 ? 0 : end - 1);
    if (last == std::string::npos || last < first) return;
    px::storage::FileManager::defaultManager()->writeData(px::Data::fromString(t.substr(first, last - first + 1)), path,
                                                          true, nullptr, 0600);
}

bool KIRUEncryptionHelper::certExistedByFilePath(const px::String& path) const {
    if (path.isNil()) return false;
    return px::storage::FileManager::defaultManager()->fileExistsAtPath(path);
}

namespace {
// The trust that the login certificate must meet: the trust store's CAs and the configured pins.
px::crypto::CertificateVerification verifyLoginCert(const px::crypto::X509CertificateRef& cert) {
    px::crypto::CertificateTrust trust;
    for (const px::String& file : px::net::TrustStore::shared()->certificateAuthorityFiles())
        for (auto& ca : px::crypto::X509Certificate::certificatesFromData(
                 px::storage::FileManager::defaultManager()->contentsAtPath(file)))
            trust.authorities.push_back(ca);
    const px::Value pins = KIRUSettings::shared()->valueForSetting("loginCertificatePins");
    for (const px::Value& p : pins.array())
        if (p.isString()) trust.pins.push_back(p.string());
    trust.at = px::Date::now();
    trust.minimumRsaBits = 1024;
    return cert->verify(trust);
}

px::crypto::X509CertificateRef certFromText(const px::String& text) {
    const px::Data der = px::Base64::decode(text, px::Base64::IgnoreUnknownCharacters);
    if (der.isNil() || der.isEmpty()) return nullptr;
    return px::crypto::X509Certificate::fromData(der);
}
}  // namespace

bool KIRUEncryptionHelper::loginCertUsableAtPath(const px::String& path) const {
    if (!certExistedByFilePath(path)) return false;
    auto cert = certFromText(px::storage::FileManager::defaultManager()->contentsAtPath(path).utf8String());
    return cert && verifyLoginCert(cert).trusted();
}

bool KIRUEncryptionHelper::fetchLoginCert(const px::String& path) {
    if (path.isNil()) return false;
    const px::String url = "https://" + KIRUURLFactory::hostFor("passport", 1) + "/sslcrypt/get_last_cert";
    auto wait = px::dispatch::Semaphore::create(0);
    for (int attempt = 0; attempt < kCertAttempts; ++attempt) {
        if (attempt > 0) wait->wait(double(attempt));  // back-off: 1 s, then 2 s
        auto request =
            px::net::URLRequest::create(url, px::net::URLRequestCachePolicy::ReloadIgnoringLocalCacheData, 15);
        px::ErrorRef error;
        const px::Data data = px::net::HTTPClient::shared()->sendSynchronousRequest(request, nullptr, &error);
        if (error || data.isNil() || data.isEmpty() || data.length() > kMaxCertAnswer) continue;
        const px::String cert = KIRUJSONUtility::objectFromJSONData(data)["cert"].string();
        if (cert.isEmpty()) continue;
        auto parsed = certFromText(cert.stringByReplacingOccurrencesOfString("-----BEGIN CERTIFICATE-----", "")
                                       .stringByReplacingOccurrencesOfString("-----END CERTIFICATE-----", ""));
        if (!parsed || !verifyLoginCert(parsed).trusted()) continue;
        saveCertCertFilePath(cert, path);
        if (loginCertUsableAtPath(path)) return true;
    }
    return false;
}

px::String KIRUEncryptionHelper::encryptStringCertFilePath(const px::String& text, const px::String& path) const {
    if (!certExistedByFilePath(path)) return {};
    auto rsa = RSA::initWithCertFilePath(path);
    rsa->syncPublicKey();
    return rsa->encryptToString(text);
}

px::String KIRUEncryptionHelper::encryptStringCert(const px::String& text, const px::String& cert) const {
    if (cert.isNil()) return {};
    auto rsa = RSA::create();
    rsa->syncPublicKeyWithInfo(cert);
    return rsa->stringByEncryptedNoPaddingWith(text);
}

namespace {
px::String encryptPieces(const std::shared_ptr<RSA>& rsa, const px::Value& params) {
    if (!rsa->publicKey()) return {};
    const px::String json = KIRUJSONUtility::stringFromJSONObject(params);
    if (json.isNil()) return {};
    px::Array pieces;
    const std::u32string cps = json.codePoints();
    std::size_t i = 0;
    while (i < cps.size()) {
        px::String piece = px::String::empty();
        std::size_t units = 0, bytes = 0;
        while (i < cps.size()) {
            const px::String c = px::String::fromCodePoint(cps[i]);
            const std::size_t u = cps[i] > 0xFFFF ? 2 : 1;
            if (units + u > kPieceUnits || bytes + c.utf8Length() > rsa->maxPlainLen()) break;
            piece += c;
            units += u;
            bytes += c.utf8Length();
            ++i;
        }
        if (units == 0) return {};
        const px::String enc = rsa->encryptToString(piece);
        if (enc.isNil()) return {};
        pieces.addObject(enc);
    }
    const px::String list = KIRUJSONUtility::stringFromJSONObject(px::Value(pieces));
    if (list.isNil()) return {};
    return px::Base64::encode(px::Data::fromUtf8(list));
}
}  // namespace

px::String KIRUEncryptionHelper::encryptParamInfoCertFilePath(const px::Value& params, const px::String& path) const {
    if (params.isNil() || !certExistedByFilePath(path)) return {};
    auto rsa = RSA::initWithCertFilePath(path);
    rsa->syncPublicKey();
    return encryptPieces(rsa, params);
}

px::String KIRUEncryptionHelper::encryptParamInfoCert(const px::Value& params, const px::String& cert) const {
    if (params.isNil() || cert.isNil()) return {};
    auto rsa = RSA::create();
    rsa->syncPublicKeyWithInfo(cert);
    return encryptPieces(rsa, params);
}

namespace {
std::string xorTransform(const std::string& in) {
    const px::String keyText = KIRUSettings::shared()->stringForSetting("scramblerKey");
    const std::string key = keyText.isNil() ? std::string() : keyText.utf8();
    std::string out(in.size(), '\0');
    const std::size_t n = std::strlen(in.c_str());
    out.resize(n);
    for (std::size_t i = 0; i < n; ++i) {
        char k = key.size() == 8 ? key[i % 8] : 0;
        if (in[i] == k) k = 0;
        out[i] = char(in[i] ^ k);
    }
    return out;
}
}  // namespace

px::String KIRUEncryptionHelper::xorEncryptedString(const px::String& text) {
    if (text.isEmpty()) return {};
    const std::string t = xorTransform(text.utf8());
    const px::Data bytes = px::Data::fromString(t);
    const px::String s = bytes.utf8String();
    if (s.isNil()) return {};
    return px::Base64::encode(px::Data::fromUtf8(s));
}

px::String KIRUEncryptionHelper::xorDecryptedString(const px::String& text) {
    if (text.isEmpty()) return {};
    const px::Data d = px::Base64::decode(text, px::Base64::IgnoreUnknownCharacters);
    if (d.isNil()) return {};
    const px::String s = d.utf8String();
    if (s.isNil()) return {};
    return px::Data::fromString(xorTransform(s.utf8())).utf8String();
}

px::String KIRUEncryptionHelper::loginCertPath() { return KIRUUtils::defaultKIRUPath() + "/kiru/login_cert.cer"; }

}  // namespace qxw
