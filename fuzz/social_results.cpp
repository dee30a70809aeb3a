// What the login page host reads from a finished page: a "<client>" social-account result. No
// input may crash it; an account is taken only with its uid, session token and display name.
#include <cstdint>
#include <cstdlib>
#include <string>

#include <px/base/String.h>

#include "accountlib/Bridge/KIRUMainWebView.h"

using namespace qxw;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size > (1u << 20)) return 0;
    const px::String text(std::string(reinterpret_cast<const char*>(data), size));
    const auto result = KIRUMainWebView::thirdLoginResultOfPage(text);
    const bool hasAccount = result.kind == KIRUMainWebView::ThirdLoginResult::GuideBind ||
                            result.kind == KIRUMainWebView::ThirdLoginResult::OfflineNotice ||
                            result.kind == KIRUMainWebView::ThirdLoginResult::Succeeded;
    if (hasAccount != bool(result.model)) std::abort();
    if (result.model &&
        (result.model->uid().isEmpty() || result.model->qxuss().isEmpty() || result.model->displayname().isEmpty()))
        std::abort();
    return 0;
}
