#pragma once
#include <cstdint>
#include <memory>
#include <px/base/Value.h>
#include <px/rt/ClassRegistry.h>
#include <px/rt/Model.h>

#include "safepay/RealNameAuth/Model/QXWalletAuthStepConfig.h"

namespace qxw {

// The step configuration of a real-name flow.
class QXWalletPrePassInfo : public px::rt::Model {
    PX_CLASS("QXWalletPrePassInfo")
    static std::shared_ptr<QXWalletPrePassInfo> create();
    static void registerClass();
    // Mapped from the JSON object, then: a text `last_step` outside 1…3 reads as 3 (a number
    // stays as sent); the steps follow QXWalletAuthStep's reading. Nil for a non-dictionary.
    static std::shared_ptr<QXWalletPrePassInfo> modelWithJSON(const px::Value& json);

    uint64_t process_type = 0;  // 1 = pre-pass process
    uint64_t last_step = 0;
    bool show_step4 = true;  // the result page is shown unless the server says otherwise
    QXWalletAuthStepConfigRef step_cfg;
    px::String def_skip_tips;
    px::String not_ex_skip_tips;
    px::String need_step;
    px::String ret_url;
    px::Array title_item_cfg;

    // The number of steps the step bar shows.
    uint64_t needStep() const;
    bool step2Exists() const { return QXWalletAuthStepConfig::exists(step_cfg ? step_cfg->step2 : nullptr); }
    bool step3Exists() const { return QXWalletAuthStepConfig::exists(step_cfg ? step_cfg->step3 : nullptr); }

protected:
    QXWalletPrePassInfo() = default;
};

using QXWalletPrePassInfoRef = std::shared_ptr<QXWalletPrePassInfo>;

}  // namespace qxw
