// The order string a merchant hands the pay entry points: "&"-joined key=value parts with
// percent escapes in UTF-8, GB18030 or HZ-GB-2312.
#include <cstdint>
#include <string>

#include <px/base/String.h>

#include "safepay/Logic/Manager/QXWalletOrderString.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size > 65536) return 0;
    const px::String text(std::string(reinterpret_cast<const char*>(data), size));
    if (text.isNil()) return 0;
    const px::Dictionary table = qxw::QXWalletParseOrderString(text);
    for (const auto& entry : table) (void)entry.second.string().utf8();
    return 0;
}
