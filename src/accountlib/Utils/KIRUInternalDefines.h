#pragma once
#include <cstdint>

#include <px/base/String.h>

namespace qxw {

class KIRUInternalDefines {
public:
    // The "act" text of a bind mode: 1 "explicit", 2 "sms", any other "bind_mobile".
    static px::String thirdBindValueForMode(int32_t mode) {
        if (mode == 1) return "explicit";
        if (mode == 2) return "sms";
        return "bind_mobile";
    }
};

}  // namespace qxw
