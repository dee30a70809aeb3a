#pragma once
#include <memory>
#include <px/base/Value.h>
#include <px/rt/ClassRegistry.h>
#include <px/rt/Model.h>

#include "safepay/RealNameAuth/Model/QXWalletAuthStep.h"

namespace qxw {

// The per-step switches of the real-name flow (step 4 is carried only).
class QXWalletAuthStepConfig : public px::rt::Model {
    PX_CLASS("QXWalletAuthStepConfig")
    static std::shared_ptr<QXWalletAuthStepConfig> create();
    static void registerClass();
    static std::shared_ptr<QXWalletAuthStepConfig> modelWithJSON(const px::Value& json);

    QXWalletAuthStepRef step2;
    QXWalletAuthStepRef step3;
    QXWalletAuthStepRef step4;

    // A missing step neither exists nor may be skipped.
    static bool exists(const QXWalletAuthStepRef& step) { return step && step->is_exist; }
    static bool skippable(const QXWalletAuthStepRef& step) { return step && step->is_skip; }

protected:
    QXWalletAuthStepConfig() = default;
};

using QXWalletAuthStepConfigRef = std::shared_ptr<QXWalletAuthStepConfig>;

}  // namespace qxw
