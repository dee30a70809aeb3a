#include "safepay/RealNameAuth/Model/QXWalletAuthUserAuth_result_wordsModel.h"

namespace qxw {

std::shared_ptr<QXWalletAuthUserAuth_result_wordsModel> QXWalletAuthUserAuth_result_wordsModel::create() {
    return std::shared_ptr<QXWalletAuthUserAuth_result_wordsModel>(new QXWalletAuthUserAuth_result_wordsModel());
}

void QXWalletAuthUserAuth_result_wordsModel::registerClass() {
    using C = QXWalletAuthUserAuth_result_wordsModel;
    px::rt::ClassBuilder<C>("NSObject")
        .field("nciicauth_title", &C::nciicauth_title)
        .field("nciicauth_subtitle", &C::nciicauth_subtitle)
        .field("nciicauth_tips", &C::nciicauth_tips)
        .field("bankauth_1_title", &C::bankauth_1_title)
        .field("bankauth_2_title", &C::bankauth_2_title)
        .field("bankauth_2_subtitle", &C::bankauth_2_subtitle)
        .field("bankauth_3_title", &C::bankauth_3_title)
        .field("result_title", &C::result_title)
        .field("result_subTitle", &C::result_subTitle)
        .field("result_commitTime", &C::result_commitTime)
        .field("manauth_title", &C::manauth_title)
        .field("manauth_subtitle", &C::manauth_subtitle)
        .field("success_title", &C::success_title)
        .field("success_subtitle_1", &C::success_subtitle_1)
        .field("success_subtitle_2", &C::success_subtitle_2)
        .field("finish_apply", &C::finish_apply)
        .field("waiting_audit", &C::waiting_audit)
        .field("waiting_audit_fin", &C::waiting_audit_fin)
        .registerClass();
}

}  // namespace qxw
