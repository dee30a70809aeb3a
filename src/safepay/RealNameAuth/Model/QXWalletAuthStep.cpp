#include "safepay/RealNameAuth/Model/QXWalletAuthStep.h"

namespace qxw {

std::shared_ptr<QXWalletAuthStep> QXWalletAuthStep::create() {
    return std::shared_ptr<QXWalletAuthStep>(new QXWalletAuthStep());
}

void QXWalletAuthStep::registerClass() {
    using C = QXWalletAuthStep;
    px::rt::ClassBuilder<C>("NSObject")
        .field("step", &C::step)
        .field("is_exist", &C::is_exist)
        .field("is_skip", &C::is_skip)
        .registerClass();
}

std::shared_ptr<QXWalletAuthStep> QXWalletAuthStep::modelWithJSON(const px::Value& json) {
    if (!json.isDictionary()) return nullptr;
    auto step = create();
    px::rt::setModelValues(*step, json, "QXWalletAuthStep");
    // Only texts count: a JSON number or boolean neither allows a skip nor removes the step.
    const px::Value skip = json.dictionary().objectForKey("is_skip");
    step->is_skip = skip.isString() && skip.string().integerValue() == 1;
    const px::Value exist = json.dictionary().objectForKey("is_exist");
    step->is_exist = !(exist.isString() && exist.string().integerValue() == 0);
    return step;
}

}  // namespace qxw
