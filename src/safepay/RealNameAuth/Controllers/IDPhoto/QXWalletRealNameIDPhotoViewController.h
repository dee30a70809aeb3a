#pragma once
#include <memory>
#include <px/rt/ClassRegistry.h>
#include <px/ui/Button.h>

#include "commonui/UI/Controllers/QXBaseVC/QXWalletBaseViewController.h"
#include "safepay/RealNameAuth/Controllers/IDPhoto/QXWalletRealNameIDPhotoView.h"
#include "safepay/RealNameAuth/Controllers/IDPhoto/QXWalletRealNameIDPhotoViewModel.h"
#include "safepay/RealNameAuth/Controllers/IDScan/QXWalletRealNameIDScanViewControllerDelegate.h"

namespace qxw {

class QXWalletRealNameIDScanViewController;

// The photo screen of step 3: both ID photos as tiles (tap one to retake that side) and
// "确认并提交", which uploads the front, then the back, then sends the application; afterwards the
// result page or the end of the flow.
class QXWalletRealNameIDPhotoViewController : public QXWalletBaseViewController,
                                              public QXWalletRealNameIDScanViewControllerDelegate {
    PX_CLASS("QXWalletRealNameIDPhotoViewController")
    static std::shared_ptr<QXWalletRealNameIDPhotoViewController> create();
    static void registerClass();
    void init() override;
    void loadView() override;
    void viewDidLoad() override;

    QXWalletRealNameIDPhotoViewModelRef photoViewModel() const { return photoViewModel_; }
    std::shared_ptr<QXWalletRealNameIDPhotoView> photoView() const { return photoView_; }
    std::shared_ptr<QXWalletRealNameIDScanViewController> idScanVC() const { return idScanVC_; }
    px::ui::ButtonRef sureButton() const { return sureButton_; }

    void idScanSuccessCompleteWithOpposite(const px::ui::ImageRef& positive, const px::ui::ImageRef& opposite) override;
    void handlePhoto(const px::ObjectRef& sender);
    void handleSure(const px::ObjectRef& sender);
    void fillIDImage();

protected:
    QXWalletRealNameIDPhotoViewController() = default;
    friend struct px::ui::UiAccess;

private:
    std::shared_ptr<QXWalletRealNameIDPhotoViewController> selfRef() {
        return std::static_pointer_cast<QXWalletRealNameIDPhotoViewController>(shared_from_this());
    }
    QXWalletRealNameIDPhotoViewModelRef photoViewModel_;
    std::shared_ptr<QXWalletRealNameIDPhotoView> photoView_;
    std::shared_ptr<QXWalletRealNameIDScanViewController> idScanVC_;
    px::ui::ButtonRef sureButton_;
};

}  // namespace qxw
