#include "safepay/RealNameAuth/Views/QXWalletRealNameResultInReviewView.h"

#include <cmath>
#include <px/ui/Make.h>
#include <px/ui/Screen.h>

#include "commonui/Utils/UIColor+CommonUI.h"
#include "commonui/Utils/UIImage+CommonUI.h"
#include "safepay/RealNameAuth/Manager/QXWalletRealNameAuthManager.h"
#include "safepay/RealNameAuth/Model/QXWalletAuthUserModel.h"
#include "commonui/Utils/TulvanWalletCommonUIConstant.h"

namespace qxw {

using namespace px::ui;
using px::String;

namespace {
LabelRef oneLineLabel(const Rect& frame, double size, const char* colour, const String& text) {
    auto l = Label::createWithFrame(frame);
    l->setBackgroundColor(Color::clearColor());
    l->setFont(Font::systemFontOfSize(size));
    l->setTextColor(CommonUI::colorWithStr(colour));
    l->setNumberOfLines(1);
    l->setLineBreakMode(LineBreakMode::TruncatingTail);
    l->setText(text);
    return l;
}
}  // namespace

void QXWalletRealNameResultInReviewView::registerClass() {
    px::rt::ClassBuilder<QXWalletRealNameResultInReviewView>("UIView").registerClass();
}

std::shared_ptr<QXWalletRealNameResultInReviewView> QXWalletRealNameResultInReviewView::createWithFrame(
    const Rect& frame) {
    auto v = make<QXWalletRealNameResultInReviewView>();
    v->initWithFrame(frame);
    v->initSubViews();
    return v;
}

void QXWalletRealNameResultInReviewView::initSubViews() {
    setBackgroundColor(Color::whiteColor());
    auto user = QXWalletRealNameAuthManager::getInstance()->getCurAuthUserModel();
    auto words = user ? user->auth_result_words : nullptr;
    const float w = QXWalletScreenWidth();
    topImageView_ = ImageView::createWithFrame(Rect(QXWalletScaled(57), QXWalletScaled(44), 27, 27));
    topImageView_->setImage(CommonUI::qxw_bundleImageNamed("tulvan_wallet_icon_find_up@3x"));
    centerImageView_ =
        ImageView::createWithFrame(Rect(topImageView_->frame().x(), topImageView_->frame().maxY() + 7, 27, 54));
    centerImageView_->setImage(CommonUI::qxw_bundleImageNamed("tulvan_wallet_icon_find@3x"));
    bottomImageView_ =
        ImageView::createWithFrame(Rect(centerImageView_->frame().x(), centerImageView_->frame().maxY() + 7, 27, 27));
    bottomImageView_->setImage(CommonUI::qxw_bundleImageNamed("tulvan_wallet_icon_find_down@3x"));
    addSubview(topImageView_);
    addSubview(centerImageView_);
    addSubview(bottomImageView_);
    const double right = topImageView_->frame().maxX();
    resultTitleLabel_ = oneLineLabel(Rect(right + 10, topImageView_->frame().y(), w - right - 10, 20), 16, "#111111",
                                     words ? words->result_title : String());
    submitTimeLabel_ = oneLineLabel(
        Rect(resultTitleLabel_->frame().x(), resultTitleLabel_->frame().maxY(), resultTitleLabel_->frame().width(), 20),
        12, "#AAAAAA", words ? words->result_commitTime : String());
    estimateCompleteTimeLabel_ =
        oneLineLabel(Rect(bottomImageView_->frame().maxX() + 10, bottomImageView_->frame().maxY() - 23,
                          resultTitleLabel_->frame().width(), 20),
                     16, "#999999", words ? words->result_subTitle : String());
    addSubview(resultTitleLabel_);
    addSubview(submitTimeLabel_);
    addSubview(estimateCompleteTimeLabel_);
}

}  // namespace qxw
