// The single-sign-on query parser: the query of the URL another app opened this app with. No
// text may crash it; every key it keeps came from one "key=value" piece.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

#include <px/base/String.h>

#include "accountlib/Login/KIRULoginService.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* bytes, size_t size) {
    const px::String query(std::string(reinterpret_cast<const char*>(bytes), size));
    const px::Dictionary parsed = qxw::KIRULoginService::parseSSOLoginQueryString(query);
    if (parsed.count() > query.utf8Length() / 2 + 1) std::abort();
    for (const auto& [key, value] : parsed)
        if (key.isNil() || !value.isString()) std::abort();
    return 0;
}
