#pragma once
#include <px/base/Object.h>
#include <px/rt/ClassRegistry.h>
#include <px/base/String.h>

namespace qxw {

// Input checks by regular expression (the whole text must match).
class QXWalletCheckTools : public px::Object {
    PX_CLASS("QXWalletCheckTools")
    static bool isMobileAvailable(const px::String& text);       // ^1[0-9]{10}$
    static bool isIDcardAvailable(const px::String& text);       // ^[A-Za-z0-9]+$
    static bool isUserNameAvailable(const px::String& text);     // any text
    static bool isBandCardAvailable(const px::String& text);     // ^\d{15,19}$
    static bool isBandCardEndAvailable(const px::String& text);  // exactly 3 characters

protected:
    QXWalletCheckTools() = default;
};

}  // namespace qxw
