// What the web cashier reads from outside: the URLs its page navigates to (the command URLs and
// their query) and the life-pay banner answer. No input may crash them; a command is only ever
// one of the two hosts of the command scheme, and the banner model only carries texts.
#include <cstdint>
#include <cstdlib>
#include <string>

#include <px/base/Json.h>
#include <px/base/URL.h>

#include "foundation/Utils/QXWalletStringAdditions.h"
#include "safepay/UI/Controllers/MobileRechargeResult/QXWalletMobileRechargePayResultModelParse.h"
#include "safepay/UI/Controllers/Public/WebCashDesk/QXWalletPayWebHandler.h"

using namespace px;
using namespace qxw;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size == 0 || size > (1u << 20)) return 0;
    const std::string rest(reinterpret_cast<const char*>(data) + 1, size - 1);
    if (data[0] & 1) {
        Value v = JSONSerialization::JSONObjectWithData(Data::fromString(rest), JSONSerialization::FragmentsAllowed);
        auto model = QXWalletMobileRechargePayResultModelParse::parserMobileRechargePayResultModel(v);
        if (model && !v["content"].isDictionary()) std::abort();
        if (model && model->banner && (!v["content"]["banner"].isDictionary())) std::abort();
        return 0;
    }
    const String text(rest);
    auto url = URL::URLWithString(text);
    if (QXWalletPayWebHandler::isCommandURL(url)) {
        if (url->scheme() != kQXWalletPayWebCommandScheme) std::abort();
        if (url->host() != kQXWalletPayWebCloseHost && url->host() != kQXWalletPayWebSuccessHost) std::abort();
    }
    const Dictionary query = QXWalletStringAdditions::decodeURLParamters(text);
    for (const auto& [key, value] : query)
        if (key.isNil() || !value.isString()) std::abort();
    return 0;
}
