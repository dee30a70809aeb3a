#pragma once
#include <memory>
#include <mutex>
#include <vector>
#include <px/base/Object.h>
#include <px/base/Value.h>
#include <px/rt/ClassRegistry.h>
#include <px/rt/Hooks.h>

#include "tracker/Rules/QXWalletTrackerContextConfig.h"
#include "tracker/Rules/QXWalletTrackerRuleSupport.h"

namespace qxw {

class QXWalletMemoryCache;

// Values captured from intercepted calls under context keys, shared with the memory cache
// (whose value wins on lookup). Its hooks go with it.
class QXWalletTrackerContext : public px::Object {
    PX_CLASS("QXWalletTrackerContext")
    static std::shared_ptr<QXWalletTrackerContext> create() { return createWithContextConfig({}); }
    static std::shared_ptr<QXWalletTrackerContext> createWithContextConfig(const px::Array& configs);
    ~QXWalletTrackerContext() override;

    px::Value findContextValueByKey(const px::String& key) const;
    // The same for a key the caller knows is not denied (a fixed key of the tracker's own).
    px::Value findAllowedContextValueByKey(const px::String& key) const;
    void clearKeyAndValues();
    // Runs a context rule over one intercepted call.
    void capture(const QXWalletTrackerContextConfig& rule, const px::rt::Invocation& aspect);

    std::vector<QXWalletTrackerContextConfigRef> configs() const;
    px::Dictionary internalDic() const;
    std::size_t hookCount() const { return hooks_.count(); }

protected:
    QXWalletTrackerContext() = default;
    void initWithContextConfig(const px::Array& configs);

private:
    mutable std::mutex mutex_;
    px::Dictionary internalDic_;
    // The launch's default memory cache, found once (its manager keeps it for the launch).
    mutable std::weak_ptr<QXWalletMemoryCache> memoryCache_;
    std::vector<QXWalletTrackerContextConfigRef> configs_;
    trackerrules::HookSet hooks_;
    trackerrules::LaunchGuard launch_;
};
using QXWalletTrackerContextRef = std::shared_ptr<QXWalletTrackerContext>;

}  // namespace qxw
