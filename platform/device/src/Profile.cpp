#include <px/device/Profile.h>

#include <px/system/Session.h>

namespace px::device {

system::DeviceRef currentDevice() {
    auto s = system::Session::current();
    return s ? s->device() : nullptr;
}

Value profileValue(const system::DeviceRef& device, const String& key) {
    return device ? device->profileValue(key) : Value();
}

}  // namespace px::device
