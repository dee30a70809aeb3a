#pragma once
#include <px/base/String.h>

namespace qxw {

// The encrypted device-information value that account requests carry as "di" and the web pages
// receive in the cookie "DVIF".
class KIRUDeviceInfoHelper {
public:
    // The "di" value of a request to the interface path; the empty text when it cannot be built.
    static px::String deviceInfoStringWithInterface(const px::String& interfacePath);
    // The value of the cookie "DVIF"; the empty text when it cannot be built.
    static px::String deviceInfoStringForCookie();
};

}  // namespace qxw
