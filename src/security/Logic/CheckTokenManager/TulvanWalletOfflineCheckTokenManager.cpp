/*
 * Rebuilds a 32-character secret from a key and three hexadecimal pieces in the settings, spreads
 * the digits of the current time mark between its characters and hashes the resulting 42
 * characters with MD5. checkSecret does the rebuilding and reports failure as an empty string,
 * which getSafeToken turns into 32 zeros, as it does an exception. Nothing is cached, so the
 * settings and the clock are read again on the next call.
 */
#include "security/Logic/CheckTokenManager/TulvanWalletOfflineCheckTokenManager.h"

#include <cmath>
#include <exception>
#include <string>

#include <px/base/Base64.h>
#include <px/base/Date.h>
#include <px/crypto/Digest.h>

#include "security/Logic/OTPManager/QXWalletOTPManager.h"
#include "security/Logic/OTPManager/QXWalletOTPSettings.h"
#include "security/Utils/Encrypt/LibPolarssl/encrypt_util.h"

namespace qxw {

namespace {

constexpr std::size_t kSecretLength = 32;
constexpr std::size_t kEncodedLength = 44;
constexpr std::size_t kTimeDigits = 10;
constexpr std::size_t kLayoutLength = kSecretLength + kTimeDigits;
// Hexadecimal digits per piece: 24 + 32 + 32 decode to 12 + 16 + 16 = 44 bytes, which is
// kEncodedLength.
constexpr std::size_t kPieceDigits[3] = {24, 32, 32};
constexpr std::size_t kKeyLetters = 25;
constexpr int64_t kTimeStep = 5;

void wipe(std::string& s) {
    encrypt_util::wipe(s.data(), s.size());
    s.clear();
}

bool isLowerHex(const std::string& s) {
    for (char c : s)
        if (!((c >= '0' && c <= '9') || (c >= 'a' && c <= 'f'))) return false;
    return true;
}

// The check secret assembled from the build's settings; empty when they do not give one.
std::string checkSecret() {
    const px::String key = otpsettings::value(otpsettings::kOfflineCheckKey).string();
    const px::Value pieces = otpsettings::value(otpsettings::kOfflineCheckPieces);
    if (key.utf8().size() != kKeyLetters || pieces.count() != 3) return {};
    for (char c : key.utf8())
        if (c < 'a' || c > 'z') return {};
    std::string encoded;
    for (std::size_t i = 0; i < 3; ++i) {
        const px::String piece = pieces[i].string();
        if (piece.utf8().size() != kPieceDigits[i] || !isLowerHex(piece.utf8())) return {};
        // The key starts again at its first letter for each piece. When a decryption yields
        // nothing, the call hands back the hexadecimal text itself, so the length test below
        // fails: 24 + 16 + 16 = 56, not 44.
        encoded += QXWalletOTPManager::xorDecryptForEncryptionKey(piece, key).utf8();
    }
    if (encoded.size() != kEncodedLength) {
        wipe(encoded);
        return {};
    }
    px::Data decoded = px::Base64::decode(px::String(encoded));
    wipe(encoded);
    // 44 Base64 characters give at most 33 bytes, or 32 with one "=" of padding; a 33rd byte is
    // dropped.
    if (decoded.isNil() || decoded.length() < kSecretLength) return {};
    std::string secret(reinterpret_cast<const char*>(decoded.bytes()), kSecretLength);
    encrypt_util::wipe(decoded.mutableBytes(), decoded.length());
    return secret;
}

}  // namespace

px::String TulvanWalletOfflineCheckTokenManager::getSafeToken() {
    const px::String zeros(std::string(32, '0'));
    try {
        std::string secret = checkSecret();
        if (secret.size() != kSecretLength) return zeros;
        const int64_t now = int64_t(std::floor(px::Date::now().timeIntervalSince1970()));
        // Rounded down to a multiple of five: 1700000003 gives 1700000000, so calls within the
        // same five seconds share a mark.
        const std::string mark = std::to_string(now - now % kTimeStep);
        if (mark.size() != kTimeDigits) {
            wipe(secret);
            return zeros;
        }
        std::string layout(kLayoutLength, '\0');
        std::size_t digit = 0, from = 0;
        for (std::size_t i = 0; i < kLayoutLength; ++i) {
            // Odd positions 1 to 19 take the ten time digits; the even ones and everything from 20
            // on take the secret, which uses up exactly its 32 characters.
            const bool timeSlot = (i % 2 == 1) && digit < kTimeDigits;
            layout[i] = timeSlot ? mark[digit++] : secret[from++];
        }
        wipe(secret);
        const px::String result = px::crypto::hexString(px::crypto::md5(px::Data::fromString(layout)));
        wipe(layout);
        return result;
    } catch (const std::exception&) {
        return zeros;
    }
}

}  // namespace qxw
