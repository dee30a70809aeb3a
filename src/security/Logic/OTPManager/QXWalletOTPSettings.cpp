#include "security/Logic/OTPManager/QXWalletOTPSettings.h"

#include <px/storage/Bundle.h>

namespace qxw::otpsettings {

px::Value value(const char* key) {
    auto bundle = px::storage::Bundle::resourceBundle();
    if (!bundle) return px::Value();
    return bundle->propertyListNamed(kSettingsName)[key];
}

}  // namespace qxw::otpsettings
