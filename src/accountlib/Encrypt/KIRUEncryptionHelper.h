#pragma once
#include <memory>
#include <mutex>

#include <px/base/Data.h>
#include <px/base/Object.h>
#include <px/base/String.h>
#include <px/base/Value.h>

namespace qxw {

// The login certificate (download, check, file), RSA encryption of request parameters, AES-128
// under the launch's reply key, and the short-text scrambler.
class KIRUEncryptionHelper : public px::Object {
public:
    static std::shared_ptr<KIRUEncryptionHelper> create();
    static std::shared_ptr<KIRUEncryptionHelper> sharedInstance();

    // The reply key: made once from the secure random generator unless one is set.
    px::String getAESKey();
    void setAESKey(const px::String& key);
    px::String AESKey() { return getAESKey(); }

    px::String AES128Encrypt(const px::String& text);
    px::Data AES128EncryptToData(const px::String& text);
    px::String AES128Decrypt(const px::String& base64);
    px::Data AES128DecryptToData(const px::String& base64);
    // The same under a key of the caller's (IV: the key reversed); the current key stays as it is.
    static px::String AES128EncryptWithKey(const px::String& text, const px::String& key);
    static px::String AES128DecryptWithKey(const px::String& base64, const px::String& key);
    static px::Data encryptAESDataKeyIv(const px::Data& data, const px::Data& key, const px::Data& iv);
    static px::Data decryptAESDataKeyIv(const px::Data& data, const px::Data& key, const px::Data& iv);
    // Space bytes up to the next multiple of 16.
    static px::Data paddingBlock(const px::Data& data);
    static px::String reverse(const px::String& text);
    // Creates the folder of the path (not the file).
    static void createFileIfNotExist(const px::String& path);
    // 16 characters of A-Z, a-z and digits from the secure random generator.
    static px::String random32String();

    bool certExistedByFilePath(const px::String& path) const;
    // A certificate file that is there, readable, and trusted now: issued by a configured CA (the
    // trust store's CA files) or carrying a pinned key ("loginCertificatePins" setting), and within
    // its dates.
    bool loginCertUsableAtPath(const px::String& path) const;
    // Blocking download of the login certificate over https (at most three attempts, 1 s then
    // 2 s apart); it is saved only when it is trusted. Answers whether a usable certificate is
    // at the path afterwards.
    bool fetchLoginCert(const px::String& path);
    static void saveCertCertFilePath(const px::String& cert, const px::String& path);

    // RSA with PKCS#1 padding, Base64; nil without a file there.
    px::String encryptStringCertFilePath(const px::String& text, const px::String& path) const;
    // Raw RSA, lower-case hexadecimal.
    px::String encryptStringCert(const px::String& text, const px::String& cert) const;
    // The parameters' JSON in pieces (at most 64 UTF-16 units, never splitting a character, each
    // within the key's limit), each RSA-encrypted, as Base64 of the JSON array of pieces; nil when
    // anything is missing or a piece cannot be encrypted.
    px::String encryptParamInfoCertFilePath(const px::Value& params, const px::String& path) const;
    px::String encryptParamInfoCert(const px::Value& params, const px::String& cert) const;

    static px::String xorEncryptedString(const px::String& text);
    static px::String xorDecryptedString(const px::String& text);

    // The login certificate's file: "<Library>/kiru/kiru/login_cert.cer".
    static px::String loginCertPath();

    px::String className() const override { return "KIRUEncryptionHelper"; }

protected:
    KIRUEncryptionHelper() = default;

private:
    std::mutex mutex_;
    px::String aesKey_;
};

}  // namespace qxw
