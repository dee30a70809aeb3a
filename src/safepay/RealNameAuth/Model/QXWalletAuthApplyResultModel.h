#pragma once
#include <memory>
#include <px/base/Value.h>
#include <px/rt/ClassRegistry.h>
#include <px/rt/Model.h>

namespace qxw {

// The answer of an accepted real-name application.
class QXWalletAuthApplyResultModel : public px::rt::Model {
    PX_CLASS("QXWalletAuthApplyResultModel")
    static std::shared_ptr<QXWalletAuthApplyResultModel> create();
    static void registerClass();

    px::String finish_title;
    px::String finish_msg;

protected:
    QXWalletAuthApplyResultModel() = default;
};

using QXWalletAuthApplyResultModelRef = std::shared_ptr<QXWalletAuthApplyResultModel>;

}  // namespace qxw
