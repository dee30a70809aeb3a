#pragma once
#include <cstdint>
#include <memory>
#include <px/base/Value.h>
#include <px/rt/ClassRegistry.h>
#include <px/rt/Model.h>

namespace qxw {

// One step of the server's step configuration: whether it exists and whether it may be skipped.
class QXWalletAuthStep : public px::rt::Model {
    PX_CLASS("QXWalletAuthStep")
    static std::shared_ptr<QXWalletAuthStep> create();
    static void registerClass();
    // The step from its JSON object: `is_skip` only for the text "1" (by integer value),
    // `is_exist` unless the text says 0; nil when `json` is not a dictionary.
    static std::shared_ptr<QXWalletAuthStep> modelWithJSON(const px::Value& json);

    uint64_t step = 0;
    bool is_exist = false;
    bool is_skip = false;

protected:
    QXWalletAuthStep() = default;
};

using QXWalletAuthStepRef = std::shared_ptr<QXWalletAuthStep>;

}  // namespace qxw
