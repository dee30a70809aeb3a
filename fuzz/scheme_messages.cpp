// App-to-app messages: the URL a merchant app or a sibling app opens the wallet with, decoded.
#include <cstdint>
#include <string>

#include <px/base/URL.h>

#include "appconnection/Logic/Connection/Base/QXWalletSchemeCoder.h"

using namespace px;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size > 65536) return 0;
    const std::string text(reinterpret_cast<const char*>(data), size);
    for (const std::string& candidate : {text, "qxwallet://pay?" + text}) {
        auto url = URL::URLWithString(String(candidate));
        if (!url) continue;
        ErrorRef error;
        qxw::QXWalletSchemeCoder::decodeWithInfoError(url, &error);
    }
    return 0;
}
