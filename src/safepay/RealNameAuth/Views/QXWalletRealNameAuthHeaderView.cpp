#include "safepay/RealNameAuth/Views/QXWalletRealNameAuthHeaderView.h"

#include <px/ui/Make.h>
#include <px/ui/Screen.h>

#include "commonui/Utils/TulvanWalletCommonUIConstant.h"
#include "commonui/Utils/UIColor+CommonUI.h"
#include "commonui/Utils/UIImage+CommonUI.h"

namespace qxw {

using namespace px::ui;

void QXWalletRealNameAuthHeaderView::registerClass() {
    px::rt::ClassBuilder<QXWalletRealNameAuthHeaderView>("UIView").registerClass();
}

void QXWalletRealNameAuthHeaderView::addLabels(float imageBottom, float detailHeight) {
    const float w = QXWalletScreenWidth();
    titleLabel_ = Label::createWithFrame(Rect(15, imageBottom + 22, w - 30, 17));
    titleLabel_->setBackgroundColor(Color::clearColor());
    titleLabel_->setTextAlignment(TextAlignment::Center);
    titleLabel_->setNumberOfLines(2);
    titleLabel_->setLineBreakMode(LineBreakMode::TruncatingTail);
    titleLabel_->setFont(Font::boldSystemFontOfSize(16));
    titleLabel_->setTextColor(CommonUI::colorWithStr("#111111"));
    titleLabel_->setText("完成实名认证，保障合法权益");
    addSubview(titleLabel_);
    detailLabel_ = Label::createWithFrame(Rect(15, titleLabel_->frame().maxY() + 8, w - 30, detailHeight));
    detailLabel_->setBackgroundColor(Color::clearColor());
    detailLabel_->setTextAlignment(TextAlignment::Center);
    detailLabel_->setNumberOfLines(2);
    detailLabel_->setLineBreakMode(LineBreakMode::TruncatingTail);
    detailLabel_->setFont(Font::systemFontOfSize(14));
    detailLabel_->setTextColor(CommonUI::colorWithStr("#999999"));
    detailLabel_->setText("更多钱包专享权益");
    addSubview(detailLabel_);
}

std::shared_ptr<QXWalletRealNameAuthHeaderView> QXWalletRealNameAuthHeaderView::makeWithDefaultStyle() {
    const float w = QXWalletScreenWidth();
    auto v = make<QXWalletRealNameAuthHeaderView>();
    v->initWithFrame(Rect(0, 0, w, 171));
    v->setBackgroundColor(Color::clearColor());
    v->setAutoresizingMask(ViewAutoresizingFlexibleLeftMargin | ViewAutoresizingFlexibleWidth |
                           ViewAutoresizingFlexibleRightMargin);
    v->mainBgView_ = ImageView::createWithFrame(Rect(0, 0, w, 70));
    v->mainBgView_->setBackgroundColor(Color::clearColor());
    v->mainBgView_->setContentMode(ContentMode::ScaleAspectFit);
    v->mainBgView_->setImage(CommonUI::qxw_bundleImageNamed("qxwallet_new_bindcard_bg@2x"));
    v->addSubview(v->mainBgView_);
    v->addLabels(70, 17);
    return v;
}

std::shared_ptr<QXWalletRealNameAuthHeaderView> QXWalletRealNameAuthHeaderView::makeWithCenterImageStyle() {
    const float w = QXWalletScreenWidth();
    auto v = make<QXWalletRealNameAuthHeaderView>();
    v->initWithFrame(Rect(0, 0, w, 196));
    v->setBackgroundColor(Color::clearColor());
    v->setAutoresizingMask(ViewAutoresizingFlexibleWidth);
    v->headerImageView_ = ImageView::createWithFrame(Rect((w - 140) / 2, 30, 140, 90));
    v->headerImageView_->setBackgroundColor(Color::clearColor());
    v->headerImageView_->setContentMode(ContentMode::ScaleAspectFit);
    v->headerImageView_->setImage(CommonUI::qxw_bundleImageNamed("tulvan_wallet_pic_attestation_default@3x"));
    v->addSubview(v->headerImageView_);
    v->addLabels(120, 15);
    return v;
}

std::shared_ptr<QXWalletRealNameAuthHeaderView>
QXWalletRealNameAuthHeaderView::makeWithTitleSubTitleStringCenterImageStyle(const px::String& title,
                                                                            const px::String& subTitle,
                                                                            bool centerImageStyle) {
    auto v = centerImageStyle ? makeWithCenterImageStyle() : makeWithDefaultStyle();
    const float w = QXWalletScreenWidth();
    v->titleLabel_->setText(title);
    Rect t = v->titleLabel_->frame();
    const Size need = TulvanWalletCommonUIConstant::stringSizeWithFontWithSizeWithString(
        Font::boldSystemFontOfSize(16), Size(w - 30, 42), title.isNil() ? px::String::empty() : title);
    v->titleLabel_->setFrame(Rect(t.x(), t.y(), t.width(), need.height));
    if (subTitle.isNil()) {
        v->detailLabel_->setHidden(true);
        return v;
    }
    v->detailLabel_->setText(subTitle);
    const Size detail = TulvanWalletCommonUIConstant::stringSizeWithFontWithSizeWithString(Font::systemFontOfSize(14),
                                                                                           Size(w - 30, 38), subTitle);
    Rect d = v->detailLabel_->frame();
    v->detailLabel_->setFrame(Rect(d.x(), v->titleLabel_->frame().maxY() + 8, d.width(), detail.height));
    const double bottom = v->detailLabel_->frame().maxY() + 22;
    if (bottom > v->frame().height()) {
        Rect f = v->frame();
        v->setFrame(Rect(f.x(), f.y(), f.width(), bottom));
    }
    return v;
}

}  // namespace qxw
