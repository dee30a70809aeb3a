#include <px/device/CaptureAuthorization.h>

#include <px/device/Profile.h>
#include <px/dispatch/Queue.h>

namespace px::device {

namespace {
const char* statusKey(MediaType t) { return t == MediaType::Video ? kCameraAuthorization : kMicrophoneAuthorization; }
const char* answerKey(MediaType t) {
    return t == MediaType::Video ? kCameraAuthorizationAnswer : kMicrophoneAuthorizationAnswer;
}
system::DeviceRef deviceOr(const system::DeviceRef& d) { return d ? d : currentDevice(); }
}  // namespace

CaptureAuthorizationStatus CaptureAuthorization::status(MediaType type, const system::DeviceRef& device) {
    long long s = profileValue(deviceOr(device), statusKey(type)).integerValue();
    if (s < 0 || s > 3) s = 0;
    return CaptureAuthorizationStatus(s);
}

void CaptureAuthorization::requestAccess(MediaType type, std::function<void(bool)> reply,
                                         const system::DeviceRef& device) {
    auto d = deviceOr(device);
    bool granted;
    auto s = status(type, d);
    if (s == CaptureAuthorizationStatus::NotDetermined) {
        Value answer = profileValue(d, answerKey(type));
        granted = answer.isNil() ? true : answer.boolValue();
        if (d) {
            d->setProfileValue(statusKey(type), Value(int(granted ? CaptureAuthorizationStatus::Authorized
                                                                  : CaptureAuthorizationStatus::Denied)));
        }
    } else {
        granted = s == CaptureAuthorizationStatus::Authorized;
    }
    dispatch::Queue::global()->async([reply = std::move(reply), granted] {
        if (reply) reply(granted);
    });
}

}  // namespace px::device
