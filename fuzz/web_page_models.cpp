// The account pages' answers: the body of a loaded page read as the account service's XML
// "client" document.
#include <cstdint>
#include <string>

#include "commonui/UI/Controllers/WebVC/QXWalletAccountWebSupport.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size > 65536) return 0;
    const px::String body(std::string(reinterpret_cast<const char*>(data), size));
    if (body.isNil()) return 0;
    const auto answer = qxw::AccountWebPage::readClientAnswer(body);
    (void)answer.message.utf8();
    return 0;
}
