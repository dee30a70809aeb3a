/*
 * Takes one photo for each tap of the shutter and keeps it under the side that was on screen at
 * the tap. A button handler records the side and opens the shutter flag; the scan base then hands
 * a frame to identifyInfoFromImage, which claims it, stops the camera, stores the photo and queues
 * the view changes. Retake and finish both start the camera again with the flag closed, so frames
 * are dropped until the next tap. The side on screen lives in the camera area's own type, while
 * front_ is a copy of it for the frame handler.
 */
#include "safepay/RealNameAuth/Controllers/IDScan/QXWalletRealNameIDScanViewController.h"

#include <cmath>
#include <px/dispatch/Queue.h>
#include <px/ui/GraphicsContext.h>
#include <px/ui/Layer.h>
#include <px/ui/Screen.h>

#include "commonui/Utils/UIColor+CommonUI.h"
#include "foundation/Utils/Context/QXWalletUIStackManager/QXWalletUIStackManager.h"
#include "commonui/Utils/UIImage+CommonUI.h"
#include "commonui/Utils/TulvanWalletCommonUIConstant.h"

namespace qxw {

using namespace px::ui;
using px::String;

namespace {
Size screenSize() { return Screen::mainScreen()->bounds().size; }
}  // namespace

std::shared_ptr<QXWalletRealNameIDScanViewController> QXWalletRealNameIDScanViewController::create() {
    return ViewController::createAs<QXWalletRealNameIDScanViewController>();
}

void QXWalletRealNameIDScanViewController::registerClass() {
    px::rt::ClassBuilder<QXWalletRealNameIDScanViewController>("TulvanWalletScanBaseViewController").registerClass();
}

// The reference is copied under the lock, so the caller keeps its photo even if storePhoto
// replaces the stored one right afterwards.
ImageRef QXWalletRealNameIDScanViewController::capturePositiveImage() const {
    std::lock_guard lock(photoMu_);
    return capturePositiveImage_;
}

ImageRef QXWalletRealNameIDScanViewController::captureOppositeImage() const {
    std::lock_guard lock(photoMu_);
    return captureOppositeImage_;
}

void QXWalletRealNameIDScanViewController::storePhoto(bool front, const ImageRef& image) {
    std::lock_guard lock(photoMu_);
    (front ? capturePositiveImage_ : captureOppositeImage_) = image;
}

// Before initUI has built the camera area the side counts as front. Afterwards the area's type
// decides, not noodlesType_, because mode 2 changes side while the screen is open.
bool QXWalletRealNameIDScanViewController::frontSide() const { return !cameraArea_ || cameraArea_->noodlesType() == 0; }

bool QXWalletRealNameIDScanViewController::currentPhotoStored() const {
    return frontSide() ? capturePositiveImage() != nullptr : captureOppositeImage() != nullptr;
}

Rect QXWalletRealNameIDScanViewController::getClipedFrame() { return cameraArea_ ? cameraArea_->frame() : Rect(); }

// ---- set-up ---------------------------------------------------------------------------------

void QXWalletRealNameIDScanViewController::viewDidAppear(bool animated) {
    TulvanWalletScanBaseViewController::viewDidAppear(animated);
    // Coming back to the screen with a session already present does not ask for authorization
    // again.
    if (!captureSession()) checkAuthorization();
}

void QXWalletRealNameIDScanViewController::initUI() {
    const double W = screenSize().width, H = screenSize().height;
    // True means closed: abandonFrame returns this flag, so frames are dropped from the start
    // until handleShutter clears it.
    pressShutter_.store(true);
    // With a 375-point wide screen and a scale of 1 this gives 375 - 32 = 343, and the area
    // becomes 343 by about 216.
    const double areaWidth = W - 2 * QXWalletScaled(16);
    cameraArea_ = QXWalletRealNameIDScanView::createWithFrame(
        Rect(QXWalletScaled(16), H < 568 ? 120 : QXWalletScaled(180), areaWidth, areaWidth * 0.631));
    // The area knows one side at a time, so mode 2 (both sides) starts it on the front.
    cameraArea_->setNoodlesType(noodlesType_ == 2 ? 0 : noodlesType_);
    front_.store(cameraArea_->noodlesType() == 0);
    view()->addSubview(cameraArea_);
    // The mask cuts its hole from cameraArea_'s frame, so the area has to be built first. Being
    // added after the area, the mask lies over it, and the outline shows through the hole.
    addMaskViews();
    TulvanWalletScanBaseViewController::initUI();

    centerViewLabel_ = Label::createWithFrame(Rect(0, cameraArea_->frame().maxY() + 15, W, QXWalletScaled(12)));
    centerViewLabel_->setBackgroundColor(Color::clearColor());
    centerViewLabel_->setTextAlignment(TextAlignment::Center);
    centerViewLabel_->setTextColor(Color::whiteColor());
    centerViewLabel_->setFont(Font::systemFontOfSize(QXWalletScaled(12)));
    view()->addSubview(centerViewLabel_);

    auto me = selfRef();
    shutterButton_ = Button::buttonWithType(ButtonType::Custom);
    shutterButton_->setFrame(Rect((W - 67) / 2, (QXWalletScaled(106) - 67) / 2, 67, 67));
    shutterButton_->setBackgroundImageForState(CommonUI::qxw_bundleImageNamed("tulvan_wallet_shutter_n@3x"),
                                               ControlStateNormal);
    shutterButton_->setBackgroundImageForState(CommonUI::qxw_bundleImageNamed("tulvan_wallet_shutter_p@3x"),
                                               ControlStateHighlighted);
    shutterButton_->setAccessibilityLabel("拍摄");
    shutterButton_->addTargetActionForControlEvents(me, &QXWalletRealNameIDScanViewController::handleShutter,
                                                    ControlEventTouchUpInside);
    if (auto bottom = bottomView()) bottom->addSubview(shutterButton_);

    const bool ios7 = QXWalletUIStackManager::systemVersionAtLeast(7.0);
    // The bar with the two buttons sits at the bottom edge. For H = 667 and a scale of 1 its top
    // is at 607, or at 587 on a system below 7, where another 20 points are taken off.
    resetPhotoView_ = View::createWithFrame(Rect(0, H - QXWalletScaled(60) - (ios7 ? 0 : 20), W, QXWalletScaled(60)));
    resetPhotoView_->setBackgroundColor(CommonUI::colorWithStr("#1c1d22"));
    resetPhotoView_->setHidden(true);
    // Builds a button, wires it to the given handler and puts it in resetPhotoView_, so showing or
    // hiding that one view switches both buttons together.
    auto barButton = [&](const Rect& frame, const char* title,
                         void (QXWalletRealNameIDScanViewController::*action)(const px::ObjectRef&)) {
        auto b = Button::buttonWithType(ButtonType::Custom);
        b->setFrame(frame);
        b->setTitleForState(title, ControlStateNormal);
        b->setTitleColorForState(Color::whiteColor(), ControlStateNormal);
        b->titleLabel()->setFont(Font::systemFontOfSize(16));
        b->addTargetActionForControlEvents(me, action, ControlEventTouchUpInside);
        resetPhotoView_->addSubview(b);
        return b;
    };
    resetShutterButton_ = barButton(Rect(15, 0, QXWalletScaled(80), QXWalletScaled(60)), "重拍",
                                    &QXWalletRealNameIDScanViewController::handleResetShutter);
    completButton_ = barButton(Rect(W - QXWalletScaled(80) - 15, 0, QXWalletScaled(80), QXWalletScaled(60)), "完成",
                               &QXWalletRealNameIDScanViewController::handleCompelet);
    completButton_->setEnabled(false);
    view()->addSubview(resetPhotoView_);
    resetSubTitle();
}

// Makes a mask shape that is filled everywhere except over the camera area. Under the even-odd
// rule a point outside the area is enclosed by one path and is filled, while a point inside is
// enclosed by two and stays empty. The black layer is therefore drawn around the area and not over
// it. The radius of 15 has to match the outline's corner radius in the camera area.
std::shared_ptr<ShapeLayer> QXWalletRealNameIDScanViewController::createShapeLayer() {
    const Size s = screenSize();
    Path path;
    path.addRect(Rect(0, 0, s.width, s.height));
    path.addRoundedRect(cameraArea_->frame(), QXWalletScaled(15), QXWalletScaled(15));
    auto shape = ShapeLayer::layer();
    shape->setPath(path);
    shape->setFillRule("even-odd");
    return shape;
}

void QXWalletRealNameIDScanViewController::addMaskViews() {
    const Size s = screenSize();
    maskView_ = View::createWithFrame(Rect(0, 0, s.width, s.height));
    maskView_->setBackgroundColor(Color::clearColor());
    maskView_->layer()->setBackgroundColor(Color::blackColor());
    maskView_->layer()->setOpacity(getMaskAlpha());
    maskView_->layer()->setMask(createShapeLayer());
    // The mask covers the whole screen, so it must let touches through to the views beneath it.
    maskView_->setUserInteractionEnabled(false);
    view()->addSubview(maskView_);
}

void QXWalletRealNameIDScanViewController::resetSubTitle() {
    // In mode 2 the text follows the side on screen, so this has to run after the camera area's
    // type has changed. In the other modes noodlesType_ is fixed and decides alone.
    const bool front = noodlesType_ == 2 ? frontSide() : noodlesType_ == 0;
    centerViewLabel_->setText(front ? "将身份证正面置于此区域，拍摄身份证" : "将身份证背面置于此区域，拍摄身份证");
}

// ---- actions --------------------------------------------------------------------------------

void QXWalletRealNameIDScanViewController::showShutterAnimate() {
    shutterAnimateView_ = View::createWithFrame(view()->bounds());
    shutterAnimateView_->setBackgroundColor(Color::whiteColor());
    shutterAnimateView_->setAlpha(1);
    shutterAnimateView_->setUserInteractionEnabled(false);
    view()->addSubview(shutterAnimateView_);
    // The animation blocks hold their own flash view weakly. If another tap replaces
    // shutterAnimateView_, the earlier flash still fades and removes itself instead of touching
    // the new one.
    std::weak_ptr<View> flash = shutterAnimateView_;
    View::animateWithDurationAnimationsCompletion(
        0.9,
        [flash] {
            if (auto f = flash.lock()) f->setAlpha(0);
        },
        [flash](bool) {
            if (auto f = flash.lock()) f->removeFromSuperview();
        });
}

void QXWalletRealNameIDScanViewController::handleShutter(const px::ObjectRef&) {
    showShutterAnimate();
    resetPhotoView_->setHidden(false);
    if (auto bottom = bottomView()) bottom->setHidden(true);
    completButton_->setEnabled(currentPhotoStored());
    // The side is written before the flag opens on the next line. In the other order a frame
    // arriving between the two could be stored under the side of an earlier tap.
    front_.store(frontSide());
    pressShutter_.store(false);
}

void QXWalletRealNameIDScanViewController::identifyInfoFromImage(const ImageRef& image) {
    // Only the first frame after a shutter tap is taken.
    bool expected = false;
    // Testing and closing the flag is one atomic step. If two frames arrive together, one finds
    // false and sets true, and the other finds true and returns.
    if (!pressShutter_.compare_exchange_strong(expected, true)) return;
    stopSession();
    // Uses the atomic copy instead of frontSide(), which would read a view away from the main
    // queue.
    const bool front = front_.load();
    storePhoto(front, image);
    // The queued task must not keep the screen alive, and it does nothing if the screen has gone
    // by the time it runs.
    std::weak_ptr<QXWalletRealNameIDScanViewController> weak = selfRef();
    px::dispatch::Queue::main()->async([weak, front] {
        auto me = weak.lock();
        if (!me) return;
        me->cameraArea_->setHeadImageViewVisible(false);
        me->centerViewLabel_->setHidden(true);
        // "完成" acts only on a stored photo of the side now on screen.
        if (me->frontSide() == front) me->completButton_->setEnabled(me->currentPhotoStored());
    });
}

void QXWalletRealNameIDScanViewController::restorMaskAlpha() {
    std::weak_ptr<QXWalletRealNameIDScanViewController> weak = selfRef();
    // Queued rather than run at once, so it comes after a hide task that identifyInfoFromImage has
    // already put on the main queue. Otherwise that older task would hide the hint again.
    px::dispatch::Queue::main()->async([weak] {
        auto me = weak.lock();
        if (!me) return;
        me->cameraArea_->setHeadImageViewVisible(true);
        me->centerViewLabel_->setHidden(false);
        me->maskView_->layer()->setOpacity(getMaskAlpha());
    });
}

void QXWalletRealNameIDScanViewController::handleResetShutter(const px::ObjectRef&) {
    resetPhotoView_->setHidden(true);
    if (auto bottom = bottomView()) bottom->setHidden(false);
    restorMaskAlpha();
    removeImageLayer();
    // The flag is closed before the photo is cleared, so a frame that has not been claimed yet
    // cannot fill the slot again after it was emptied.
    pressShutter_.store(true);
    storePhoto(frontSide(), nullptr);
    completButton_->setEnabled(false);
    // Needed because the accepted frame stopped the session.
    startSession();
}

// In mode 0 the delegate gets (front, null) and in mode 1 (null, back). In mode 2 the first tap,
// on the front, reports nothing and turns the screen to the back; the second tap reports both
// photos.
void QXWalletRealNameIDScanViewController::handleCompelet(const px::ObjectRef&) {
    if (!currentPhotoStored()) return;
    auto report = [this](const ImageRef& front, const ImageRef& back) {
        // The delegate is held weakly as a plain object, so nothing is reported when it has gone
        // or does not implement the interface.
        if (auto d = std::dynamic_pointer_cast<QXWalletRealNameIDScanViewControllerDelegate>(delegate()))
            d->idScanSuccessCompleteWithOpposite(front, back);
    };
    const bool front = frontSide();
    if (noodlesType_ == 0) report(capturePositiveImage(), nullptr);
    else if (noodlesType_ == 1) report(nullptr, captureOppositeImage());
    else if (noodlesType_ == 2 && front) {
        resetPhotoView_->setHidden(true);
        if (auto bottom = bottomView()) bottom->setHidden(false);
        cameraArea_->setNoodlesType(1);
        front_.store(false);
        completButton_->setEnabled(false);
        // The frame taken for the front left the shutter flag closed, so the restarted camera
        // supplies no back photo until the shutter is tapped again.
        startSession();
        resetSubTitle();
    } else if (noodlesType_ == 2) {
        report(capturePositiveImage(), captureOppositeImage());
    }
    removeImageLayer();
    restorMaskAlpha();
}

}  // namespace qxw
