#pragma once
#include <memory>
#include <mutex>
#include <px/base/Object.h>
#include <px/base/String.h>
#include <px/rt/ClassRegistry.h>

namespace qxw {

// One record of the service registry: a ready object, or a class made on first lookup.
class QXWalletServiceInfo : public px::Object {
    PX_CLASS("QXWalletServiceInfo")
    static std::shared_ptr<QXWalletServiceInfo> create();

    const px::String& name() const { return name_; }
    void setName(const px::String& name) { name_ = name; }
    // The registered class name to instantiate; nil for a record made with a ready object.
    const px::String& cls() const { return cls_; }
    void setCls(const px::String& cls) { cls_ = cls; }
    px::ObjectRef object() const;
    void setObject(px::ObjectRef object);
    bool lazyLoading() const { return lazyLoading_; }
    void setLazyLoading(bool lazy) { lazyLoading_ = lazy; }
    bool running() const { return running_; }
    void setRunning(bool running) { running_ = running; }

    // The record's own lock: lookups of one record are serialised by it.
    std::recursive_mutex& lock() { return lock_; }

protected:
    QXWalletServiceInfo() = default;

private:
    px::String name_;
    px::String cls_;
    px::ObjectRef object_;
    bool lazyLoading_ = false;
    bool running_ = false;
    mutable std::recursive_mutex lock_;
};

using QXWalletServiceInfoRef = std::shared_ptr<QXWalletServiceInfo>;

}  // namespace qxw
