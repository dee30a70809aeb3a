#pragma once
#include <px/base/String.h>

namespace qxw {

// The user-facing texts of the account server's error numbers ("未知错误" for any other).
class KiruError {
public:
    static px::String getErrorStrWithCode(long code);
    static px::String getOauthErrorStrWithCode(long code);
    static px::String getSmsRegErrorStrWithCode(long code);
};

}  // namespace qxw
