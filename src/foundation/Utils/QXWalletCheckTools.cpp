#include "foundation/Utils/QXWalletCheckTools.h"

#include <px/base/RegularExpression.h>

namespace qxw {

bool QXWalletCheckTools::isMobileAvailable(const px::String& text) { return px::matchesRegex(text, "^1[0-9]{10}$"); }

bool QXWalletCheckTools::isIDcardAvailable(const px::String& text) { return px::matchesRegex(text, "^[A-Za-z0-9]+$"); }

bool QXWalletCheckTools::isUserNameAvailable(const px::String&) { return true; }

bool QXWalletCheckTools::isBandCardAvailable(const px::String& text) { return px::matchesRegex(text, "^\\d{15,19}$"); }

bool QXWalletCheckTools::isBandCardEndAvailable(const px::String& text) { return !text.isNil() && text.length() == 3; }

}  // namespace qxw
