#include "safepay/RealNameAuth/Views/QXWalletAuthResultView.h"

#include <cmath>
#include <px/ui/Make.h>
#include <px/ui/Screen.h>

#include "commonui/Utils/UIButton+CommonUI.h"
#include "commonui/Utils/UIColor+CommonUI.h"
#include "commonui/Utils/UIImage+CommonUI.h"
#include "commonui/Utils/TulvanWalletCommonUIConstant.h"

namespace qxw {

using namespace px::ui;

void QXWalletAuthResultView::registerClass() { px::rt::ClassBuilder<QXWalletAuthResultView>("UIView").registerClass(); }

std::shared_ptr<QXWalletAuthResultView> QXWalletAuthResultView::createWithFrame(const Rect& frame) {
    auto v = make<QXWalletAuthResultView>();
    v->initWithFrame(frame);
    v->initView();
    return v;
}

void QXWalletAuthResultView::initView() {
    const float w = QXWalletScreenWidth();
    setBackgroundColor(Color::clearColor());
    resultImageView_ = ImageView::createWithFrame(Rect((w - 70) / 2, 50, 70, 73));
    resultImageView_->setImage(CommonUI::qxw_bundleImageNamed("tulvan_wallet_pic_auth_result@3x"));
    addSubview(resultImageView_);
    titleLabel_ = Label::createWithFrame(Rect(0, resultImageView_->frame().maxY() + QXWalletScaled(25), w, 24));
    titleLabel_->setTextAlignment(TextAlignment::Center);
    titleLabel_->setFont(Font::systemFontOfSize(24));
    titleLabel_->setTextColor(CommonUI::colorWithStr("#333333"));
    titleLabel_->setBackgroundColor(Color::clearColor());
    addSubview(titleLabel_);
    sutTitleLabel_ = Label::createWithFrame(Rect(0, titleLabel_->frame().maxY() + 15, w, 12));
    sutTitleLabel_->setTextAlignment(TextAlignment::Center);
    sutTitleLabel_->setFont(Font::systemFontOfSize(12));
    sutTitleLabel_->setTextColor(CommonUI::colorWithStr("#999999"));
    sutTitleLabel_->setBackgroundColor(Color::clearColor());
    addSubview(sutTitleLabel_);
    handleButton_ = CommonUI::createCommonButtonFrame(Rect(0, sutTitleLabel_->frame().maxY() + 50, 0, 0));
    handleButton_->setTitleForState("立即体验", ControlStateNormal);
    addSubview(handleButton_);
}

}  // namespace qxw
