#pragma once
#include <memory>
#include <mutex>

#include <px/base/Log.h>
#include <px/base/Value.h>

#include "tracker/Rules/QXWalletTrackerConfig.h"
#include "tracker/Rules/QXWalletTrackerContext.h"
#include "tracker/Rules/QXWalletTrackerRuleSupport.h"
#include "tracker/Utils/QXWalletTrackerSupport.h"

namespace qxw::trackerrules {

// A hook rule of the rule file as a tracker service installs it; nil (with a warning) when the
// entry is not a dictionary or not a valid hook rule.
inline QXWalletTrackerConfigRef hookRuleOf(const px::Value& config) {
    if (!config.isDictionary()) {
        px::log::warning("tracker: rule skipped: %@ is not a dictionary", config);
        return nullptr;
    }
    auto rule = QXWalletTrackerConfig::createWithDictionary(config.dictionary());
    if (!rule->validEventConfig()) {
        px::log::warning("tracker: rule skipped: not a valid hook rule (%@)", rule->description());
        return nullptr;
    }
    return rule;
}

// Sets a tracker service of either generation up from the rule file at its start: the store's
// upload URL from "Host" (when it has none), each hook rule of "Config" installed on the tracker
// queue, the request rules of "Request" kept, and the context made from "Context" on the queue
// (and handed to the store, when the store takes one). The service grants it its state.
template <class Service>
void applyRuleFile(Service& service) {
    const px::Value root = readRuleFile();
    if (!root.isDictionary()) return;
    const auto& manager = service.trackerManager_;
    if (manager && (manager->uploadUrl().isNil() || manager->uploadUrl().isEmpty())) {
        const px::String host = trackersupport::httpsURLText(root["Host"]);
        if (!host.isNil()) manager->setUploadUrl(host);
    }
    std::weak_ptr<Service> weak = service.template self<Service>();
    if (root["Config"].isArray())
        for (const auto& rule : root["Config"].array())
            service.trackerQueue_->async([weak, rule] {
                if (auto s = weak.lock()) s->hookByConfig(rule);
            });
    if (root["Request"].isArray()) {
        std::lock_guard<std::recursive_mutex> lock(service.stateMutex_);
        service.configRequestMaps_ = root["Request"].array();
    }
    if (root["Context"].isArray()) {
        const px::Array configs = root["Context"].array();
        service.trackerQueue_->async([weak, configs] {
            auto s = weak.lock();
            if (!s) return;
            auto context = QXWalletTrackerContext::createWithContextConfig(configs);
            {
                std::lock_guard<std::recursive_mutex> lock(s->stateMutex_);
                s->context_ = context;
            }
            if constexpr (requires { s->trackerManager_->setContext(context); })
                if (s->trackerManager_) s->trackerManager_->setContext(context);
        });
    }
}

}  // namespace qxw::trackerrules
