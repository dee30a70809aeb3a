#include "tracker/Rules/QXWalletTrackerContext.h"

#include <px/base/Exception.h>
#include <px/base/Format.h>
#include <px/base/Log.h>

#include "foundation/Utils/Cache/QXWalletMemoryCache.h"
#include "tracker/Utils/QXWalletTrackerSupport.h"

namespace qxw {

std::shared_ptr<QXWalletTrackerContext> QXWalletTrackerContext::createWithContextConfig(const px::Array& configs) {
    auto c = std::shared_ptr<QXWalletTrackerContext>(new QXWalletTrackerContext());
    c->initWithContextConfig(configs);
    return c;
}

QXWalletTrackerContext::~QXWalletTrackerContext() { hooks_.removeAll(); }

void QXWalletTrackerContext::initWithContextConfig(const px::Array& configs) {
    std::weak_ptr<QXWalletTrackerContext> weak = self<QXWalletTrackerContext>();
    long i = 0;
    for (const auto& element : configs) {
        const px::String what = px::format("Context[%ld]", i++);
        if (!element.isDictionary()) {
            px::log::warning("tracker: rule skipped (%@): not a dictionary", what);
            continue;
        }
        auto rule = QXWalletTrackerContextConfig::createWithDictionary(element.dictionary());
        {
            std::lock_guard<std::mutex> lock(mutex_);
            configs_.push_back(rule);
            if (!rule->contextKey.isNil() && !rule->contextDefaultValue.isNil())
                internalDic_.set(rule->contextKey, rule->contextDefaultValue);
        }
        if (rule->validContextConfig()) {
            const auto guard = launch_;
            hooks_.install(
                rule->targetClassName, rule->selectorName, px::rt::HookPosition::Before,
                [weak, rule, guard](const px::rt::Invocation& aspect) {
                    if (!guard.current()) return;
                    if (auto self = weak.lock()) self->capture(*rule, aspect);
                },
                what);
        } else if (!rule->contextKey.isNil() && !rule->contextDefaultValue.isNil()) {
            // A constant is published only where nobody has put a value yet: the context is built
            // on the tracker's queue after start, and a value set meanwhile (the pay entry's owner
            // digest) must not be lost to the default.
            auto cache = QXWalletMemoryCache::defaultCache();
            if (cache && cache->objectForKey(rule->contextKey).isNil())
                cache->setObjectForKey(rule->contextDefaultValue, rule->contextKey);
        }
    }
}

void QXWalletTrackerContext::capture(const QXWalletTrackerContextConfig& rule, const px::rt::Invocation& aspect) {
    px::Value value(aspect.instance());
    const auto& args = aspect.arguments();
    for (const auto& c : rule.conditions) {
        px::Value target = value;
        if (c->type == px::String("argument") && c->index >= 0 && static_cast<std::size_t>(c->index) < args.size())
            target = args[static_cast<std::size_t>(c->index)];
        if (!c->propertyName.isNil()) {
            try {
                value = target.isArray() ? trackerrules::readKeyPath(target, c->propertyName)
                                         : trackerrules::readKey(target, c->propertyName);
            } catch (const px::Exception&) {
                value = target;
            }
        } else {
            value = target;
        }
        if (!c->conditionValue.isNil() && c->conditionValue == value) value = c->eventValue;
    }
    value = trackerrules::guarded(value);
    if (value.isNil() || rule.contextKey.isNil()) return;
    {
        std::lock_guard<std::mutex> lock(mutex_);
        internalDic_.set(rule.contextKey, value);
    }
    if (auto cache = QXWalletMemoryCache::defaultCache()) cache->setObjectForKey(value, rule.contextKey);
}

px::Value QXWalletTrackerContext::findContextValueByKey(const px::String& key) const {
    if (key.isNil()) return px::Value();
    if (trackerrules::isDeniedKey(key)) return px::String::empty();
    return findAllowedContextValueByKey(key);
}

px::Value QXWalletTrackerContext::findAllowedContextValueByKey(const px::String& key) const {
    if (key.isNil()) return px::Value();
    std::shared_ptr<QXWalletMemoryCache> cache;
    {
        std::lock_guard<std::mutex> lock(mutex_);
        cache = memoryCache_.lock();
    }
    if (!cache) {
        cache = QXWalletMemoryCache::defaultCache();
        std::lock_guard<std::mutex> lock(mutex_);
        memoryCache_ = cache;
    }
    // A key present in the memory cache always holds a value (setting nil changes nothing).
    if (cache) {
        px::Value v = cache->objectForKey(key);
        if (!v.isNil()) return v;
    }
    std::lock_guard<std::mutex> lock(mutex_);
    return internalDic_[key];
}

void QXWalletTrackerContext::clearKeyAndValues() {
    std::lock_guard<std::mutex> lock(mutex_);
    for (const auto& rule : configs_)
        if (!rule->contextKey.isNil() && !rule->contextDefaultValue.isNil())
            internalDic_.set(rule->contextKey, rule->contextDefaultValue);
}

std::vector<QXWalletTrackerContextConfigRef> QXWalletTrackerContext::configs() const {
    std::lock_guard<std::mutex> lock(mutex_);
    return configs_;
}

px::Dictionary QXWalletTrackerContext::internalDic() const {
    std::lock_guard<std::mutex> lock(mutex_);
    return internalDic_;
}

}  // namespace qxw
