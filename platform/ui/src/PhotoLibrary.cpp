/*
 * Serves photo albums and a photo picker from in-memory state and the current device's profile.
 * Enumeration settles the authorization status, snapshots the shared group list and delivers the
 * outcome later on the main queue. The picker side records the controller that last appeared, so
 * that outside code can find it and answer it with an image or a cancel, which is passed on to its
 * delegate. The group list is guarded by a mutex; the picker record is not.
 */
#include <px/ui/PhotoLibrary.h>

#include <mutex>

#include <px/device/Profile.h>
#include <px/dispatch/Queue.h>
#include <px/ui/Make.h>

namespace px::ui {

namespace {

// Allocated once and never destroyed, so calls made during process exit still find a live mutex.
// The two accessors below work the same way.
std::mutex& groupsMutex() {
    static auto* m = new std::mutex();
    return *m;
}
// Hold groupsMutex while using the returned reference. The list starts with one group and is
// replaced as a whole by setGroups.
std::vector<AssetsGroupRef>& deviceGroups() {
    static auto* g = new std::vector<AssetsGroupRef>{AssetsGroup::create("Camera Roll")};
    return *g;
}
// Weak, so this record does not keep a dismissed picker alive.
std::weak_ptr<ImagePickerController>& upPicker() {
    static auto* p = new std::weak_ptr<ImagePickerController>();
    return *p;
}

}  // namespace

AssetsGroupRef AssetsGroup::create(const String& name, std::vector<ImageRef> images) {
    auto g = std::shared_ptr<AssetsGroup>(new AssetsGroup());
    g->name_ = name;
    g->images_ = std::move(images);
    return g;
}

AssetsLibraryRef AssetsLibrary::create() { return std::shared_ptr<AssetsLibrary>(new AssetsLibrary()); }

AuthorizationStatus AssetsLibrary::authorizationStatus() {
    long long s = device::profileValue(device::currentDevice(), kPhotoLibraryAuthorization).integerValue();
    // A stored number outside 0 to 3 is read as 0, so 7 becomes 0 and the cast below stays within
    // that range.
    if (s < 0 || s > 3) s = 0;
    return AuthorizationStatus(s);
}

void AssetsLibrary::setGroups(std::vector<AssetsGroupRef> groups) {
    std::lock_guard<std::mutex> lock(groupsMutex());
    deviceGroups() = std::move(groups);
}

// Returns before a callback runs. The caller gets either one failure call or the groups in order
// followed by a null group that marks the end; setting the stop flag ends the run without that
// null. The types argument has no effect.
void AssetsLibrary::enumerateGroupsWithTypesUsingBlockFailureBlock(
    unsigned types, std::function<void(const AssetsGroupRef&, bool*)> block,
    std::function<void(const ErrorRef&)> failure) {
    (void)types;
    auto status = authorizationStatus();
    if (status == AuthorizationStatus::NotDetermined) {
        auto d = device::currentDevice();
        Value answer = device::profileValue(d, kPhotoLibraryAuthorizationAnswer);
        // An unset answer counts as consent. The outcome is written back to the profile, so later
        // calls find a settled status and do not ask again.
        bool granted = answer.isNil() ? true : answer.boolValue();
        status = granted ? AuthorizationStatus::Authorized : AuthorizationStatus::Denied;
        if (d) d->setProfileValue(kPhotoLibraryAuthorization, Value(int(status)));
    }
    std::vector<AssetsGroupRef> groups;
    {
        std::lock_guard<std::mutex> lock(groupsMutex());
        // Copied under the lock and used without it, so a callback may call setGroups without
        // blocking itself, and such a change does not affect the running enumeration.
        groups = deviceGroups();
    }
    auto self = std::static_pointer_cast<AssetsLibrary>(shared_from_this());  // kept alive until delivered
    dispatch::Queue::main()->async([self, status, groups, block = std::move(block), failure = std::move(failure)] {
        if (status != AuthorizationStatus::Authorized) {
            if (failure) failure(Error::withDescription("ALAssetsLibraryErrorDomain", -3311, "User denied access"));
            return;
        }
        if (!block) return;
        bool stop = false;
        for (auto& g : groups) {
            block(g, &stop);
            if (stop) return;
        }
        block(nullptr, &stop);
    });
}

ImagePickerControllerRef ImagePickerController::create() { return ViewController::createAs<ImagePickerController>(); }

void ImagePickerController::viewDidAppear(bool animated) {
    ViewController::viewDidAppear(animated);
    // Recorded on appearing, so a picker that was created but has not been shown cannot be found
    // through presentedPicker.
    upPicker() = std::static_pointer_cast<ImagePickerController>(shared_from_this());
}

ImagePickerControllerRef ImagePickerController::presentedPicker() { return upPicker().lock(); }

void ImagePickerController::answerWithImage(const ImageRef& image) {
    auto self = std::static_pointer_cast<ImagePickerController>(shared_from_this());
    // Cleared before the delegate is called, so delegate code no longer finds this picker as the
    // presented one. A different picker that has appeared since keeps its place.
    if (upPicker().lock() == self) upPicker().reset();
    Dictionary info{{kImagePickerControllerMediaType, "public.image"},
                    {kImagePickerControllerOriginalImage, Value(std::static_pointer_cast<Object>(image))}};
    // With editing allowed, the same image is also delivered as the edited one; no editing step
    // takes place.
    if (allowsEditing_)
        info.setObjectForKey(Value(std::static_pointer_cast<Object>(image)), kImagePickerControllerEditedImage);
    if (auto d = delegate()) d->imagePickerControllerDidFinishPickingMediaWithInfo(self, info);
}

void ImagePickerController::answerCancel() {
    auto self = std::static_pointer_cast<ImagePickerController>(shared_from_this());
    if (upPicker().lock() == self) upPicker().reset();
    if (auto d = delegate()) d->imagePickerControllerDidCancel(self);
}

}  // namespace px::ui
