#pragma once
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include <px/base/Data.h>
#include <px/base/Object.h>
#include <px/base/String.h>
#include <px/rt/ClassRegistry.h>

namespace qxw {

// The user default holding the last measured clock offset (local time minus server time,
// seconds, floating point).
inline constexpr const char* kQXWalletSoftTokenSyncTimeKey = "QXWalletSoftToken_SyncTime";
// The first field of a stored token text.
inline constexpr const char* kQXWalletSoftTokenPrefix = "walletotp";

// One soft token: parsed from its stored text "walletotp|version|serial|secret hex|vendor|model|
// expiry|time step", it gives the current one-time code (HOTP dynamic truncation of an
// HMAC-SHA1 over a time counter), corrected by a server-time offset.
//
// Used by one thread at a time. The secret is wiped when the token is emptied or destroyed.
class QXWalletSoftToken : public px::Object {
    PX_CLASS("QXWalletSoftToken")
    static std::shared_ptr<QXWalletSoftToken> create();
    virtual void init() {}
    ~QXWalletSoftToken() override;

    // YES when the text was parsed. A text with the wrong prefix gives NO untouched; a text with
    // too few fields gives NO with the fields before the missing one set.
    bool qxWalletLoadFromSecureString(const px::String& text);
    // The current code for the offset (seconds, local minus server) as decimal text left-padded
    // to the code length, or "" when no code can be made.
    px::String qxWalletGetCurrentCode(int64_t offset);
    px::String qxWalletGetSerialNumber() const;
    // The 20 bytes of HMAC-SHA1 under the secret over the counter (8 bytes, big-endian).
    px::Data generateOTPForCounter(uint64_t counter) const;
    // The decimal text of the value, left-padded with "0" to the code length (never cut).
    px::String padding(int value) const;
    // The four bytes at the offset as a big-endian 32-bit number; 0 when they are not all there.
    static uint32_t BytesToInt(const unsigned char* bytes, std::size_t length, std::size_t offset);
    // Empties every text and wipes the secret.
    void destroyTempMemory();

    // Asks the time page for its "Date" header (HEAD, synchronous: never on the main thread),
    // stores now minus that date under kQXWalletSoftTokenSyncTimeKey and answers it in whole
    // seconds; 0 (nothing stored) when no date came back.
    static int64_t qxWalletSyncTime(uint64_t timeoutSeconds);
    // The stored offset in whole seconds (0 when none is stored).
    static int64_t qxWalletGetServerTime();

    // Fields of the stored text (absent until loaded).
    std::optional<std::string> m_pszVersion;
    std::optional<std::string> m_pszSerialNumber;
    std::vector<unsigned char> m_pbSecret;
    uint32_t m_SecretLength = 0;
    std::optional<std::string> m_pszVendor;
    std::optional<std::string> m_pszModel;
    std::optional<std::string> m_pszExpire;
    int32_t m_intTimeStep = 0;
    int32_t m_intCodeLength = 0;

protected:
    QXWalletSoftToken() = default;
};

using QXWalletSoftTokenRef = std::shared_ptr<QXWalletSoftToken>;

}  // namespace qxw
