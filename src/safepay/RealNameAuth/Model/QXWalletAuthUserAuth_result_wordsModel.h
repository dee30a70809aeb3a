#pragma once
#include <memory>
#include <px/base/Value.h>
#include <px/rt/ClassRegistry.h>
#include <px/rt/Model.h>

namespace qxw {

// The server's texts of the real-name headers and result pages (nil shows nothing).
class QXWalletAuthUserAuth_result_wordsModel : public px::rt::Model {
    PX_CLASS("QXWalletAuthUserAuth_result_wordsModel")
    static std::shared_ptr<QXWalletAuthUserAuth_result_wordsModel> create();
    static void registerClass();

    px::String nciicauth_title;
    px::String nciicauth_subtitle;
    px::String nciicauth_tips;
    px::String bankauth_1_title;
    px::String bankauth_2_title;
    px::String bankauth_2_subtitle;
    px::String bankauth_3_title;
    px::String result_title;
    px::String result_subTitle;
    px::String result_commitTime;
    px::String manauth_title;
    px::String manauth_subtitle;
    px::String success_title;
    px::String success_subtitle_1;
    px::String success_subtitle_2;
    px::String finish_apply;
    px::String waiting_audit;
    px::String waiting_audit_fin;

protected:
    QXWalletAuthUserAuth_result_wordsModel() = default;
};

using QXWalletAuthUserAuth_result_wordsModelRef = std::shared_ptr<QXWalletAuthUserAuth_result_wordsModel>;

}  // namespace qxw
