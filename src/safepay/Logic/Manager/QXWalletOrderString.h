#pragma once
#include <px/base/String.h>
#include <px/base/Value.h>

namespace qxw {

// The order string as a table: parts joined by "&", each split at its first "=" (so a value
// may itself hold "="); a part without "=" is skipped, a later key replaces an earlier one and
// a value no encoding reads removes its key. Values have their percent escapes decoded as
// UTF-8, else GB18030, else HZ-GB-2312 ("+" stays "+").
px::Dictionary QXWalletParseOrderString(const px::String& text);

}  // namespace qxw
