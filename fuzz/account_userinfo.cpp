// The `userinfo` reply reader: an account server's answer (or what stands in its place) with the
// encrypted account fields. No bytes may crash it; what it gives is a JSON object or nothing.
#include <cstddef>
#include <cstdint>
#include <cstdlib>

#include <px/base/Data.h>

#include "accountlib/Login/KIRULoginService.h"
#include "accountlib/Utils/KIRUJSONUtility.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* bytes, size_t size) {
    const px::Data data(bytes, size);
    // The whole answer as the server sends it.
    const px::Value reply = qxw::KIRUJSONUtility::objectFromJSONData(px::Value(data));
    const px::Value a = qxw::KIRULoginService::parseUserInfoWithKey(reply, "Fz3kQ9wLx2Ty7Bn4");
    if (!a.isNil() && !a.isDictionary()) std::abort();
    // The field alone, as any text.
    const px::Value b = qxw::KIRULoginService::parseUserInfoWithKey(px::Dictionary{{"userinfo", data.utf8String()}},
                                                                    "Fz3kQ9wLx2Ty7Bn4");
    if (!b.isNil() && !b.isDictionary()) std::abort();
    qxw::KIRULoginService::trim4JSON(data.utf8String());
    qxw::KIRULoginService::trim4Uid(data.utf8String());
    return 0;
}
