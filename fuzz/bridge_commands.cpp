// What the account web bridge reads from a page: the navigation text of a "kiru://" signal and
// the command texts it fetches (name, parameter JSON, callback id), and the reply it writes
// back. No input may crash them; a taken callback id is always a plain name, and a reply's JSON
// never carries "</", U+2028 or U+2029 as they stand.
#include <cstdint>
#include <cstdlib>
#include <string>

#include <px/base/String.h>
#include <px/base/Value.h>

#include "accountlib/Bridge/KIRUPlugin.h"
#include "accountlib/Bridge/KIRUWebView.h"
#include "accountlib/Utils/KIRUJSONUtility.h"

using namespace px;
using namespace qxw;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size == 0 || size > (1u << 20)) return 0;
    const String text(std::string(reinterpret_cast<const char*>(data), size));
    const String decoded = KIRUWebView::decodeNavigationText(text);
    if (decoded.isNil()) std::abort();
    String name, params, id;
    if (!KIRUWebView::parseCommandText(decoded, name, params, id)) return 0;
    const std::string& i = id.utf8();
    if (i.empty() || i.size() > 32) std::abort();
    for (char c : i)
        if (!((c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_')) std::abort();
    const Value parsed = KIRUJSONUtility::objectFromJSONString(params);
    const std::string reply = KIRUPlugin::scriptSafeJSON(parsed).utf8();
    if (reply.find("</") != std::string::npos) std::abort();
    if (reply.find("\xE2\x80\xA8") != std::string::npos || reply.find("\xE2\x80\xA9") != std::string::npos)
        std::abort();
    return 0;
}
