#pragma once
#include <memory>
#include <px/base/Object.h>
#include <px/base/Value.h>
#include <px/rt/ClassRegistry.h>

namespace qxw {

class QXWalletBootLoader;

class QXWalletBootLoaderDelegate_didFinishLoading {
public:
    virtual ~QXWalletBootLoaderDelegate_didFinishLoading() = default;
    virtual void QXWalletBootLoaderDidFinishLoading(const px::ObjectRef& sender) = 0;
};

// Boots the stand-alone wallet: fresh managers, run-once services, the key window and the
// launcher application.
class QXWalletBootLoader : public px::Object {
    PX_CLASS("QXWalletBootLoader")
    static std::shared_ptr<QXWalletBootLoader> create();
    // The configuration is not read.
    virtual void initWithConfig(const px::Value& config);

    bool start();
    bool startForSafePayOnly() { return false; }
    // Once: a main-screen window (level 1, white) with a new navigation controller as root,
    // both stored in the context.
    void setupWindow();

    bool isWindowSetupDone() const { return isWindowSetupDone_; }
    std::weak_ptr<px::Object> delegate() const { return delegate_; }
    void setDelegate(std::weak_ptr<px::Object> d) { delegate_ = std::move(d); }

protected:
    QXWalletBootLoader() = default;

private:
    bool isWindowSetupDone_ = false;
    std::weak_ptr<px::Object> delegate_;
};

}  // namespace qxw
