#include "safepay/RealNameAuth/Controllers/IDPhoto/QXWalletRealNameIDPhotoView.h"

#include <cmath>
#include <px/ui/Make.h>
#include <px/ui/Screen.h>

#include "commonui/Utils/UIColor+CommonUI.h"
#include "commonui/Utils/UIImage+CommonUI.h"
#include "foundation/Utils/Context/QXWalletUIStackManager/QXWalletUIStackManager.h"
#include "commonui/Utils/TulvanWalletCommonUIConstant.h"

namespace qxw {

using namespace px::ui;

namespace {
constexpr const char* kPositiveSample = "tulvan_wallet_ic_zheng@3x";
constexpr const char* kOppositeSample = "tulvan_wallet_ic_fan@3x";
}  // namespace

void QXWalletRealNameIDPhotoView::registerClass() {
    px::rt::ClassBuilder<QXWalletRealNameIDPhotoView>("UIView").registerClass();
}

std::shared_ptr<QXWalletRealNameIDPhotoView> QXWalletRealNameIDPhotoView::createWithFrame(const Rect& frame) {
    auto v = make<QXWalletRealNameIDPhotoView>();
    v->initWithFrame(frame);
    return v;
}

void QXWalletRealNameIDPhotoView::initWithFrame(const Rect& frame) {
    View::initWithFrame(Rect(frame.x(), frame.y(), frame.width(), QXWalletScaled(92)));
    const float w = QXWalletScreenWidth();
    const bool ios7 = QXWalletUIStackManager::systemVersionAtLeast(7.0);
    const double line = ios7 ? 0.5 : 1, rowH = ios7 ? 91.5 : 92;
    auto top = View::createWithFrame(Rect(0, 0, w, line));
    top->setBackgroundColor(CommonUI::colorWithStr("#D9D9D9"));
    addSubview(top);
    auto row = View::createWithFrame(Rect(0, line, w, rowH));
    row->setBackgroundColor(Color::clearColor());
    addSubview(row);
    auto label = Label::createWithFrame(
        Rect(QXWalletScaled(15), (rowH - QXWalletScaled(20)) / 2, QXWalletScaled(50), QXWalletScaled(20)));
    label->setText("证件照");
    label->setFont(Font::systemFontOfSize(QXWalletScaled(16)));
    label->setTextColor(CommonUI::colorWithStr("#111111"));
    label->setTextAlignment(TextAlignment::Left);
    label->setBackgroundColor(Color::clearColor());
    row->addSubview(label);
    const double tileY = (rowH - QXWalletScaled(52)) / 2;
    idScanPositive_ = Button::buttonWithType(ButtonType::Custom);
    idScanPositive_->setFrame(
        Rect(label->frame().maxX() + QXWalletScaled(15), tileY, QXWalletScaled(82), QXWalletScaled(52)));
    idScanPositive_->setTag(kQXWalletIDPhotoPositiveTag);
    idScanPositive_->setBackgroundColor(Color::clearColor());
    idScanPositive_->layer()->setCornerRadius(5);
    idScanPositive_->setAccessibilityLabel("身份证正面");
    row->addSubview(idScanPositive_);
    idScanOpposite_ = Button::buttonWithType(ButtonType::Custom);
    idScanOpposite_->setFrame(
        Rect(idScanPositive_->frame().maxX() + QXWalletScaled(15), tileY, QXWalletScaled(82), QXWalletScaled(52)));
    idScanOpposite_->setTag(kQXWalletIDPhotoOppositeTag);
    idScanOpposite_->layer()->setCornerRadius(5);
    idScanOpposite_->setBackgroundImageForState(CommonUI::qxw_bundleImageNamed(kOppositeSample), ControlStateNormal);
    idScanOpposite_->setAccessibilityLabel("身份证背面");
    row->addSubview(idScanOpposite_);
    // Each photo lies over its tile and takes no touch, so a tap on it is the tile's.
    auto tileImage = [&](const ButtonRef& b) {
        auto iv = ImageView::createWithFrame(b->bounds());
        iv->setContentMode(ContentMode::ScaleAspectFill);
        iv->setClipsToBounds(true);
        iv->layer()->setCornerRadius(5);
        iv->setUserInteractionEnabled(false);
        b->addSubview(iv);
        return iv;
    };
    idScanPositiveImageView_ = tileImage(idScanPositive_);
    idScanOppositeImageView_ = tileImage(idScanOpposite_);
    showSamplePictures();
    auto bottom = View::createWithFrame(Rect(0, ios7 ? 91.5 : 92, w, line));
    bottom->setBackgroundColor(CommonUI::colorWithStr("#D9D9D9"));
    addSubview(bottom);
}

void QXWalletRealNameIDPhotoView::showSamplePictures() {
    if (idScanPositiveImageView_) idScanPositiveImageView_->setImage(CommonUI::qxw_bundleImageNamed(kPositiveSample));
    if (idScanOppositeImageView_) idScanOppositeImageView_->setImage(CommonUI::qxw_bundleImageNamed(kOppositeSample));
}

}  // namespace qxw
