#pragma once
#include <functional>
#include <memory>
#include <vector>

#include <px/base/Error.h>
#include <px/base/Object.h>
#include <px/ui/Image.h>
#include <px/ui/ViewController.h>

namespace px::ui {

enum class AuthorizationStatus { NotDetermined = 0, Restricted = 1, Denied = 2, Authorized = 3 };

// Profile keys: "photoLibraryAuthorization" (0-3, not determined by default) and
// "photoLibraryAuthorizationAnswer" (the user's answer to the first request, granted by default).
inline constexpr const char* kPhotoLibraryAuthorization = "photoLibraryAuthorization";
inline constexpr const char* kPhotoLibraryAuthorizationAnswer = "photoLibraryAuthorizationAnswer";

class AssetsGroup : public Object {
public:
    static std::shared_ptr<AssetsGroup> create(const String& name, std::vector<ImageRef> images = {});
    const String& name() const { return name_; }
    long numberOfAssets() const { return long(images_.size()); }
    const std::vector<ImageRef>& images() const { return images_; }
    String className() const override { return "ALAssetsGroup"; }

protected:
    AssetsGroup() = default;

private:
    String name_;
    std::vector<ImageRef> images_;
};
using AssetsGroupRef = std::shared_ptr<AssetsGroup>;

// The photo library. Its groups are the device's ("Camera Roll" by default; tests add more).
class AssetsLibrary : public Object {
public:
    static std::shared_ptr<AssetsLibrary> create();
    static AuthorizationStatus authorizationStatus();

    // Enumerating asks the user first when not determined. On the main queue: each group, then
    // a nil group at the end; when access is refused only the failure block runs ("ALAssetsLibraryErrorDomain" -3311).
    void enumerateGroupsWithTypesUsingBlockFailureBlock(
        unsigned types, std::function<void(const AssetsGroupRef& group, bool* stop)> block,
        std::function<void(const ErrorRef& error)> failure);
    // The device's groups (shared by every library of the process).
    static void setGroups(std::vector<AssetsGroupRef> groups);
    String className() const override { return "ALAssetsLibrary"; }

protected:
    AssetsLibrary() = default;
};
using AssetsLibraryRef = std::shared_ptr<AssetsLibrary>;

inline constexpr unsigned kAssetsGroupAll = 0xFFFFFFFF;

enum class ImagePickerControllerSourceType { PhotoLibrary = 0, Camera = 1, SavedPhotosAlbum = 2 };
inline constexpr const char* kImagePickerControllerOriginalImage = "UIImagePickerControllerOriginalImage";
inline constexpr const char* kImagePickerControllerEditedImage = "UIImagePickerControllerEditedImage";
inline constexpr const char* kImagePickerControllerMediaType = "UIImagePickerControllerMediaType";

class ImagePickerController;
class ImagePickerControllerDelegate {
public:
    virtual ~ImagePickerControllerDelegate() = default;
    virtual void imagePickerControllerDidFinishPickingMediaWithInfo(
        const std::shared_ptr<ImagePickerController>& picker, const Dictionary& info) = 0;
    virtual void imagePickerControllerDidCancel(const std::shared_ptr<ImagePickerController>& picker) = 0;
};

// The image picker: a controller shown by the caller; a test (or the demo host) answers it.
class ImagePickerController : public ViewController {
public:
    static std::shared_ptr<ImagePickerController> create();
    static bool isSourceTypeAvailable(ImagePickerControllerSourceType type) {
        (void)type;
        return true;
    }
    ImagePickerControllerSourceType sourceType() const { return sourceType_; }
    void setSourceType(ImagePickerControllerSourceType t) { sourceType_ = t; }
    bool allowsEditing() const { return allowsEditing_; }
    void setAllowsEditing(bool on) { allowsEditing_ = on; }
    void setDelegate(const std::shared_ptr<ImagePickerControllerDelegate>& d) { delegate_ = d; }
    std::shared_ptr<ImagePickerControllerDelegate> delegate() const { return delegate_.lock(); }

    // The user's answers. The info holds the original image (and the same as the edited one
    // when editing is allowed) and the media type "public.image".
    void answerWithImage(const ImageRef& image);
    void answerCancel();
    // The picker that is up (the last one whose view appeared and was not answered), for drivers.
    static std::shared_ptr<ImagePickerController> presentedPicker();

    void viewDidAppear(bool animated) override;
    String className() const override { return "UIImagePickerController"; }

protected:
    ImagePickerController() = default;
    friend struct UiAccess;

private:
    ImagePickerControllerSourceType sourceType_ = ImagePickerControllerSourceType::PhotoLibrary;
    bool allowsEditing_ = false;
    std::weak_ptr<ImagePickerControllerDelegate> delegate_;
};
using ImagePickerControllerRef = std::shared_ptr<ImagePickerController>;

}  // namespace px::ui
