#include "accountlib/Device/KIRUDeviceInfoHelper.h"

namespace qxw {

// The fingerprint itself comes with the device-information work; until then no value is built.
px::String KIRUDeviceInfoHelper::deviceInfoStringWithInterface(const px::String&) { return px::String::empty(); }

px::String KIRUDeviceInfoHelper::deviceInfoStringForCookie() { return px::String::empty(); }

}  // namespace qxw
