#include "safepay/RealNameAuth/Model/QXWalletAuthStepConfig.h"

namespace qxw {

std::shared_ptr<QXWalletAuthStepConfig> QXWalletAuthStepConfig::create() {
    return std::shared_ptr<QXWalletAuthStepConfig>(new QXWalletAuthStepConfig());
}

void QXWalletAuthStepConfig::registerClass() {
    using C = QXWalletAuthStepConfig;
    px::rt::ClassBuilder<C>("NSObject")
        .field("step2", &C::step2)
        .field("step3", &C::step3)
        .field("step4", &C::step4)
        .registerClass();
}

std::shared_ptr<QXWalletAuthStepConfig> QXWalletAuthStepConfig::modelWithJSON(const px::Value& json) {
    if (!json.isDictionary()) return nullptr;
    auto cfg = create();
    const px::Dictionary& d = json.dictionary();
    cfg->step2 = QXWalletAuthStep::modelWithJSON(d.objectForKey("step2"));
    cfg->step3 = QXWalletAuthStep::modelWithJSON(d.objectForKey("step3"));
    cfg->step4 = QXWalletAuthStep::modelWithJSON(d.objectForKey("step4"));
    return cfg;
}

}  // namespace qxw
