// Encrypted answer fields ("_ec" values): Base64 of a length frame and AES blocks under the
// local key, read as the given text and as the Base64 of the raw bytes (so any frame is tried).
#include <cstdint>
#include <string>

#include <px/base/Base64.h>

#include "FuzzSupport.h"
#include "security/Utils/Encrypt/LibPolarssl/TulvanWalletEncrypt.h"

using namespace px;
using qxw::TulvanWalletEncrypt;

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    fuzz::useLocalKey();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size > 65536) return 0;
    const String text(std::string(reinterpret_cast<const char*>(data), size));
    if (!text.isNil()) {
        TulvanWalletEncrypt::safePayLocalDecrypt(text);
        TulvanWalletEncrypt::safePayDecrypt(text);
    }
    const String framed = Base64::encode(Data(data, size));
    const String plain = TulvanWalletEncrypt::safePayLocalDecrypt(framed);
    // What the local key encrypts it reads back.
    if (!plain.isNil() && !plain.isEmpty() && plain.length() < 2000 &&
        TulvanWalletEncrypt::safePayLocalDecrypt(TulvanWalletEncrypt::safePayLocalEncrypt(plain)) != plain)
        __builtin_trap();
    return 0;
}
