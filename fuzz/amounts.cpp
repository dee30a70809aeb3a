// Amount texts (cents and yuan) as the pay screens and requests read them, and the texts
// written back, which must read as the same amount.
#include <cstdint>
#include <string>

#include <px/base/String.h>

#include "safepay/Utils/Public/QXWalletPayAmount.h"

using namespace qxw;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size > 4096) return 0;
    const px::String text(std::string(reinterpret_cast<const char*>(data), size));
    if (text.isNil()) return 0;
    for (int64_t cents : {QXWalletPayAmount::centsOfText(text), QXWalletPayAmount::centsOfYuanText(text)}) {
        if (QXWalletPayAmount::centsOfText(QXWalletPayAmount::centsText(cents)) != cents) __builtin_trap();
        // Within what a double holds exactly, the yuan text reads back as the same cents.
        if (cents > -(int64_t(1) << 50) && cents < (int64_t(1) << 50) &&
            QXWalletPayAmount::centsOfYuanText(QXWalletPayAmount::yuanTextOfCents(cents)) != cents)
            __builtin_trap();
    }
    return 0;
}
