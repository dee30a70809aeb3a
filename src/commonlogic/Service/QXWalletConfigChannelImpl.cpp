#include "commonlogic/Service/QXWalletConfigChannelImpl.h"

#include <px/storage/Bundle.h>
#include <px/storage/UserDefaults.h>

#include "commonlogic/Utils/TulvanWalletCommonLogicConstant.h"

namespace qxw {

std::shared_ptr<QXWalletConfigChannelImpl> QXWalletConfigChannelImpl::create() {
    return std::shared_ptr<QXWalletConfigChannelImpl>(new QXWalletConfigChannelImpl());
}

px::Value QXWalletConfigChannelImpl::channelList() {
    auto bundle = px::storage::Bundle::resourceBundle();
    if (!bundle) return px::Value();
    px::Value list = bundle->propertyListNamed(kQXWalletChannelFileName);
    return list.isArray() ? list : px::Value();
}

void QXWalletConfigChannelImpl::start() {
    const px::Value list = channelList();
    if (list.isNil()) return;
    auto defaults = px::storage::UserDefaults::standardUserDefaults();
    static const char* const keys[] = {kQXWalletSDKVersionKey, kQXWalletSDKHasHomepageKey, kQXWalletTMWAppIdKey,
                                       kQXWalletSDKChannelIDKey, kQXWalletChannelNumKey};
    for (const px::Value& element : list.array()) {
        if (!element.isDictionary()) continue;
        for (const char* key : keys) {
            const px::String value = element[key].string();
            if (!value.isEmpty()) defaults->setObjectForKey(value, key);
        }
    }
    if (TulvanWalletCommonLogicConstant::shareConstant()->isSettingsBundleExist())
        defaults->setObjectForKey(defaults->objectForKey(kQXWalletHomeConfKey), kQXWalletSDKHasHomepageKey);
}

}  // namespace qxw
