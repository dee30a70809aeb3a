#include "safepay/Logic/Manager/QXWalletOrderString.h"

#include <px/base/URL.h>

namespace qxw {

namespace {

// A value of the order string decoded; nil when none of the encodings reads it.
px::String decodeOrderValue(const px::String& value) {
    for (auto encoding : {px::StringEncoding::UTF8, px::StringEncoding::GB18030, px::StringEncoding::HZGB2312}) {
        px::String decoded = px::stringByReplacingPercentEscapesUsingEncoding(value, encoding);
        if (!decoded.isNil()) return decoded;
    }
    return px::String();
}

}  // namespace

px::Dictionary QXWalletParseOrderString(const px::String& text) {
    px::Dictionary table;
    for (const px::String& part : text.componentsSeparatedByString("&")) {
        const px::Range eq = part.rangeOfString("=");
        if (!eq.found()) continue;
        const px::String key = part.substringToIndex(eq.location);
        table.setObjectForKey(decodeOrderValue(part.substringFromIndex(eq.max())), key);
    }
    return table;
}

}  // namespace qxw
