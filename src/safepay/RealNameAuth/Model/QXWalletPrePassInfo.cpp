#include "safepay/RealNameAuth/Model/QXWalletPrePassInfo.h"

namespace qxw {

std::shared_ptr<QXWalletPrePassInfo> QXWalletPrePassInfo::create() {
    return std::shared_ptr<QXWalletPrePassInfo>(new QXWalletPrePassInfo());
}

void QXWalletPrePassInfo::registerClass() {
    using C = QXWalletPrePassInfo;
    px::rt::ClassBuilder<C>("NSObject")
        .field("process_type", &C::process_type)
        .field("last_step", &C::last_step)
        .field("show_step4", &C::show_step4)
        .field("step_cfg", &C::step_cfg)
        .field("def_skip_tips", &C::def_skip_tips)
        .field("not_ex_skip_tips", &C::not_ex_skip_tips)
        .field("need_step", &C::need_step)
        .field("ret_url", &C::ret_url)
        .field("title_item_cfg", &C::title_item_cfg)
        .registerClass();
}

std::shared_ptr<QXWalletPrePassInfo> QXWalletPrePassInfo::modelWithJSON(const px::Value& json) {
    if (!json.isDictionary()) return nullptr;
    auto info = create();
    const px::Dictionary& d = json.dictionary();
    px::Dictionary plain = d;
    plain.removeObjectForKey("step_cfg");
    px::rt::setModelValues(*info, plain, "QXWalletPrePassInfo");
    const px::Value last = d.objectForKey("last_step");
    if (last.isString()) {
        const long long n = last.string().longLongValue();
        info->last_step = n >= 1 && n <= 3 ? uint64_t(n) : 3;
    }
    info->step_cfg = QXWalletAuthStepConfig::modelWithJSON(d.objectForKey("step_cfg"));
    return info;
}

uint64_t QXWalletPrePassInfo::needStep() const {
    uint64_t n = last_step;
    if (last_step == 3 && !step3Exists()) n -= 1;
    if (n >= 2 && !step2Exists()) n -= 1;
    return n;
}

}  // namespace qxw
