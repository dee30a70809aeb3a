#include "safepay/RealNameAuth/Views/QXWalletRealNameAuthApplyResultView.h"

#include <cmath>
#include <px/ui/Make.h>
#include <px/ui/Screen.h>

#include "commonui/Utils/UIButton+CommonUI.h"
#include "commonui/Utils/UIColor+CommonUI.h"
#include "commonui/Utils/UIImage+CommonUI.h"
#include "commonui/Utils/TulvanWalletCommonUIConstant.h"

namespace qxw {

using namespace px::ui;

void QXWalletRealNameAuthApplyResultView::registerClass() {
    px::rt::ClassBuilder<QXWalletRealNameAuthApplyResultView>("UIView").registerClass();
}

std::shared_ptr<QXWalletRealNameAuthApplyResultView> QXWalletRealNameAuthApplyResultView::createWithFrame(
    const Rect& frame) {
    auto v = make<QXWalletRealNameAuthApplyResultView>();
    v->initWithFrame(frame);
    v->initView();
    return v;
}

void QXWalletRealNameAuthApplyResultView::initView() {
    const float w = QXWalletScreenWidth();
    setBackgroundColor(Color::clearColor());
    resultImageView_ = ImageView::createWithFrame(
        Rect((w - QXWalletScaled(124)) / 2, QXWalletScaled(46), QXWalletScaled(124), QXWalletScaled(76)));
    addSubview(resultImageView_);
    const Rect img = resultImageView_->frame();
    auto badge = ImageView::createWithFrame(Rect(img.maxX() - 43, img.maxY() - 43, 43, 43));
    badge->setImage(CommonUI::qxw_bundleImageNamed("tulvan_wallet_pic_attestation_succeed@3x"));
    addSubview(badge);
    titleLabel_ = Label::createWithFrame(Rect(0, img.maxY() + QXWalletScaled(15), w, 17));
    titleLabel_->setTextAlignment(TextAlignment::Center);
    titleLabel_->setFont(Font::systemFontOfSize(16));
    titleLabel_->setTextColor(CommonUI::colorWithStr("#111111"));
    titleLabel_->setBackgroundColor(Color::clearColor());
    addSubview(titleLabel_);
    sutTitleLabel_ = Label::createWithFrame(Rect(0, titleLabel_->frame().maxY() + 5, w, 30));
    sutTitleLabel_->setTextAlignment(TextAlignment::Center);
    sutTitleLabel_->setFont(Font::systemFontOfSize(14));
    sutTitleLabel_->setTextColor(CommonUI::colorWithStr("#999999"));
    sutTitleLabel_->setBackgroundColor(Color::clearColor());
    addSubview(sutTitleLabel_);
    handleButton_ = CommonUI::createCommonButtonFrame(Rect(0, sutTitleLabel_->frame().maxY() + 38, 0, 0));
    handleButton_->setTitleForState("完成", ControlStateNormal);
    addSubview(handleButton_);
}

}  // namespace qxw
