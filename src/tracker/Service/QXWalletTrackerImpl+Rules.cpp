#include <px/base/Format.h>
#include <px/base/Log.h>

#include "tracker/Service/QXWalletTrackerImpl.h"
#include "tracker/Service/QXWalletTrackerRuleFile.h"

namespace qxw {

void QXWalletTrackerImpl::hookByConfig(const px::Value& config) {
    const auto rule = trackerrules::hookRuleOf(config);
    if (!rule) return;
    std::weak_ptr<QXWalletTrackerImpl> weak = self<QXWalletTrackerImpl>();
    const auto guard = launch_;
    // This generation always looks before the method runs.
    hooks_.install(
        rule->targetClassName, rule->selectorName, px::rt::HookPosition::Before,
        [weak, rule, guard](const px::rt::Invocation& aspect) {
            if (!guard.current()) return;
            auto s = weak.lock();
            if (!s) return;
            const auto build = [&](const QXWalletTrackerConditionRef& c, const px::Value& captured,
                                   const px::Value& object) {
                px::Dictionary d = s->dictionaryForConfig(*rule, c, captured, aspect, object);
                return d.isEmpty() ? px::Value() : px::Value(std::move(d));
            };
            // Passed by reference: the builder is not copied to the heap on each call.
            const px::Value record =
                trackerrules::evaluate(aspect, *rule, trackerrules::Generation::First, std::cref(build));
            if (record.isDictionary() && s->trackerManager())
                s->trackerManager()->addClickLog(record.dictionary(), rule->unique, rule->relervant, rule->realTime);
        },
        rule->description());
}

px::Value QXWalletTrackerImpl::findConfigForRequestUrlPath(const px::String& path, const px::String& endPath) const {
    return trackerrules::findConfigForRequestUrlPath(configRequestMaps(), path, endPath);
}

px::Value QXWalletTrackerImpl::findConfigForRequest(const QXWalletHttpRequestRef& request,
                                                    const px::String& endPath) const {
    return trackerrules::findConfigForRequest(configRequestMaps(), request, endPath);
}

}  // namespace qxw
