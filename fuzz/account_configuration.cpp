// The account library's configuration reader: the published configuration file as the server
// (or a portal or proxy in between) sends it, and the module records taken from it. No bytes may
// crash it, and no module it keeps may name a path outside the page folder.
#include <cstddef>
#include <cstdint>
#include <cstdlib>

#include <px/base/Data.h>

#include "accountlib/Cache/KIRUCacheService.h"
#include "accountlib/Utils/KIRUUtils.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* bytes, size_t size) {
    const px::Value reply = qxw::KIRUCacheService::readConfiguration(px::Data(bytes, size));
    if (reply.isNil()) return 0;
    if (!reply.isDictionary()) std::abort();
    for (const px::Value& m : qxw::KIRUCacheService::latestModulesOfReply(reply)) {
        if (m.dictionary().contains("ref")) std::abort();
        if (!qxw::KIRUUtils::isSafeModuleId(m["id"].stringValue())) std::abort();
    }
    return 0;
}
