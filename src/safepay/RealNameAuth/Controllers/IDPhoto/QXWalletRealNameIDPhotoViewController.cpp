#include "safepay/RealNameAuth/Controllers/IDPhoto/QXWalletRealNameIDPhotoViewController.h"

#include <px/ui/Screen.h>

#include "commonui/UI/Views/QXWalletProgressHUD/QXWalletProgressHUD.h"
#include "commonui/UI/Views/QXWalletToast/QXWalletToast.h"
#include "commonui/Utils/UIButton+CommonUI.h"
#include "safepay/RealNameAuth/Controllers/IDScan/QXWalletRealNameIDScanViewController.h"
#include "safepay/RealNameAuth/Controllers/Result/QXWalletRealNameResultViewController.h"
#include "safepay/RealNameAuth/Manager/QXWalletRealNameAuthManager.h"
#include "safepay/UI/Views/ProgressBar/QXWalletPayProgressFactory.h"
#include "safepay/UI/Views/ProgressBar/QXWalletProgressBarView.h"
#include "safepay/Utils/Public/QXWalletNavigationBarLayout.h"

namespace qxw {

using namespace px::ui;
using px::String;

std::shared_ptr<QXWalletRealNameIDPhotoViewController> QXWalletRealNameIDPhotoViewController::create() {
    return ViewController::createAs<QXWalletRealNameIDPhotoViewController>();
}

void QXWalletRealNameIDPhotoViewController::registerClass() {
    px::rt::ClassBuilder<QXWalletRealNameIDPhotoViewController>("QXWalletBaseViewController").registerClass();
}

void QXWalletRealNameIDPhotoViewController::init() {
    QXWalletBaseViewController::init();
    photoViewModel_ = QXWalletRealNameIDPhotoViewModel::create();
}

void QXWalletRealNameIDPhotoViewController::loadView() {
    QXWalletBaseViewController::loadView();
    if (!photoViewModel_) photoViewModel_ = QXWalletRealNameIDPhotoViewModel::create();
    const double w = Screen::mainScreen()->bounds().width();
    // Below the navigation bar, which would take the tiles' touches.
    photoView_ =
        QXWalletRealNameIDPhotoView::createWithFrame(Rect(0, QXWalletTopBelowNavigationBar(selfRef()) + 15, w, 0));
    view()->addSubview(photoView_);
    sureButton_ = CommonUI::createCommonButtonFrame(Rect(0, photoView_->frame().maxY() + 15, 0, 0));
    sureButton_->setTitleForState("确认并提交", ControlStateNormal);
    sureButton_->addTargetActionForControlEvents(selfRef(), &QXWalletRealNameIDPhotoViewController::handleSure,
                                                 ControlEventTouchUpInside);
    view()->addSubview(sureButton_);
}

void QXWalletRealNameIDPhotoViewController::viewDidLoad() {
    QXWalletBaseViewController::viewDidLoad();
    if (auto bar =
            QXWalletPayProgressFactory::shareInstance()->makeBarForRealNameAuthWithControllerProgressNeedAnimated(
                selfRef(), 3, false)) {
        const Rect f = bar->frame();
        bar->setFrame(Rect(f.x(), QXWalletTopBelowNavigationBar(selfRef()), f.width(), f.height()));
        view()->addSubview(bar);
    }
    photoView_->idScanPositive()->addTargetActionForControlEvents(
        selfRef(), &QXWalletRealNameIDPhotoViewController::handlePhoto, ControlEventTouchUpInside);
    photoView_->idScanOpposite()->addTargetActionForControlEvents(
        selfRef(), &QXWalletRealNameIDPhotoViewController::handlePhoto, ControlEventTouchUpInside);
    fillIDImage();
    myTitleLabel()->setText("上传身份证");
    sureButton_->setEnabled(photoViewModel_->uplodButtonEnable());
}

void QXWalletRealNameIDPhotoViewController::fillIDImage() {
    if (auto front = photoViewModel_->capturePositiveImage()) photoView_->idScanPositiveImageView()->setImage(front);
    if (auto back = photoViewModel_->captureOppositeImage()) photoView_->idScanOppositeImageView()->setImage(back);
}

void QXWalletRealNameIDPhotoViewController::handlePhoto(const px::ObjectRef& sender) {
    auto tile = std::dynamic_pointer_cast<Button>(sender);
    if (!tile) return;
    photoView_->selectTag = tile->tag();
    idScanVC_ = nullptr;
    photoViewModel_->uploadType = kQXWalletIDPhotoUploadFront;
    idScanVC_ = QXWalletRealNameIDScanViewController::create();
    idScanVC_->setNoodlesType(tile->tag() == kQXWalletIDPhotoPositiveTag ? 0 : 1);
    idScanVC_->setDelegate(selfRef());
    if (auto nav = navigationController()) nav->pushViewControllerAnimated(idScanVC_, true);
}

void QXWalletRealNameIDPhotoViewController::idScanSuccessCompleteWithOpposite(const ImageRef& positive,
                                                                              const ImageRef& opposite) {
    if (photoView_->selectTag == kQXWalletIDPhotoPositiveTag) photoViewModel_->setCapturePositiveImage(positive);
    else photoViewModel_->setCaptureOppositeImage(opposite);
    fillIDImage();
    if (auto scan = idScanVC_) {
        idScanVC_ = nullptr;
        scan->goBack(px::Value(true));
    }
    sureButton_->setEnabled(photoViewModel_->uplodButtonEnable());
}

void QXWalletRealNameIDPhotoViewController::handleSure(const px::ObjectRef&) {
    auto nav = navigationController();
    ViewRef hudView = nav ? nav->view() : view();
    QXWalletProgressHUD::showBlockHUDAddedToAnimated(hudView, true);
    std::weak_ptr<QXWalletRealNameIDPhotoViewController> weak = selfRef();
    std::weak_ptr<View> weakHud = hudView;
    photoViewModel_->uploadImageAndSure([weak, weakHud](const px::ErrorRef& error) {
        if (auto v = weakHud.lock()) QXWalletProgressHUD::hideAllHUDsForViewAnimated(v, true);
        auto me = weak.lock();
        if (!me) return;
        if (error) {
            auto toast =
                QXWalletToast::makeText(error->domain().isEmpty() ? String("网络不给力，请稍后重试") : error->domain());
            toast->setGravity(QXWalletToastGravityCenter);
            toast->show();
            return;
        }
        // The application is accepted: the view model has let the photos go, and so do the tiles
        // (this screen stays under the result page).
        me->photoView_->showSamplePictures();
        auto manager = QXWalletRealNameAuthManager::getInstance();
        if (manager->shouldEnterResultPage()) {
            auto page = QXWalletRealNameResultViewController::create();
            if (manager->isPrePassProcess()) {
                page->setResultType(kQXWalletRealNameResultTypePrePassApplied);
            } else {
                auto result = me->photoViewModel_->resultModel;
                page->titleText = result ? result->finish_title : String();
                page->describeText = result ? result->finish_msg : String();
                page->setResultType(kQXWalletRealNameResultTypeSubmitted);
            }
            if (auto n = me->navigationController()) n->pushViewControllerAnimated(page, true);
            return;
        }
        manager->leaveRealNameAuthErrorSenderIsExitNavPopAnimated(0, nullptr, px::Value(), true, true);
    });
}

}  // namespace qxw
