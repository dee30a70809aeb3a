#include "safepay/RealNameAuth/Views/QXWalletRealNameResultFailedView.h"

#include <px/ui/ImageView.h>
#include <px/ui/Make.h>

#include "commonui/Utils/UIButton+CommonUI.h"
#include "commonui/Utils/UIImage+CommonUI.h"
#include "safepay/RealNameAuth/Manager/QXWalletRealNameAuthManager.h"
#include "safepay/RealNameAuth/Model/QXWalletAuthUserModel.h"
#include "safepay/RealNameAuth/Views/QXWalletRealNameAuthHeaderView.h"

namespace qxw {

using namespace px::ui;
using px::String;

void QXWalletRealNameResultFailedView::registerClass() {
    px::rt::ClassBuilder<QXWalletRealNameResultFailedView>("UIView").registerClass();
}

std::shared_ptr<QXWalletRealNameResultFailedView> QXWalletRealNameResultFailedView::createWithFrame(const Rect& frame) {
    auto v = make<QXWalletRealNameResultFailedView>();
    v->initWithFrame(frame);
    v->initSubViews();
    return v;
}

void QXWalletRealNameResultFailedView::initSubViews() {
    auto user = QXWalletRealNameAuthManager::getInstance()->getCurAuthUserModel();
    auto words = user ? user->auth_result_words : nullptr;
    auto header = QXWalletRealNameAuthHeaderView::makeWithTitleSubTitleStringCenterImageStyle(
        words ? words->result_title : String(), words ? words->result_subTitle : String(), true);
    auto picture = header->headerImageView();
    auto badge =
        ImageView::createWithFrame(Rect(picture->frame().width() - 43, picture->frame().height() - 43, 43, 43));
    badge->setImage(CommonUI::qxw_bundleImageNamed("tulvan_wallet_pic_attestation_lose@3x"));
    picture->addSubview(badge);
    addSubview(header);
    button_ = CommonUI::createCommonButtonFrame(Rect(0, header->frame().maxY() + 15, 0, 0));
    const bool photos = user && !user->auth_state.isNil() && user->auth_state.integerValue() == 4;
    button_->setTitleForState(photos ? "重新拍摄" : "重新认证", ControlStateNormal);
    button_->addTargetActionForControlEvents(
        std::static_pointer_cast<QXWalletRealNameResultFailedView>(shared_from_this()),
        &QXWalletRealNameResultFailedView::btnClick, ControlEventTouchUpInside);
    addSubview(button_);
}

void QXWalletRealNameResultFailedView::btnClick(const px::ObjectRef&) {
    QXWalletRealNameAuthManager::getInstance()->enterRealNameAuthWhenRealFailed();
}

}  // namespace qxw
