#pragma once
#include <functional>

#include <px/system/Device.h>

namespace px::device {

enum class MediaType { Video, Audio };

enum class CaptureAuthorizationStatus { NotDetermined = 0, Restricted = 1, Denied = 2, Authorized = 3 };

// Camera and microphone permission of the app, from the device profile
// ("cameraAuthorization", "microphoneAuthorization"; not determined by default).
class CaptureAuthorization {
public:
    static CaptureAuthorizationStatus status(MediaType type, const system::DeviceRef& device = nullptr);
    // Not determined: the user's answer is the profile's "...AuthorizationAnswer"
    // (granted by default) and is remembered; otherwise the answer is whether the
    // status is authorised. The reply comes on a global queue, never inside the call.
    static void requestAccess(MediaType type, std::function<void(bool granted)> reply,
                              const system::DeviceRef& device = nullptr);
};

}  // namespace px::device
