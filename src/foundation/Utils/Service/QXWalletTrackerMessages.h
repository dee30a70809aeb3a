#pragma once
#include <memory>
#include <px/base/String.h>
#include <px/base/Value.h>
#include <px/ui/ViewController.h>

namespace qxw {

class QXWalletHttpRequest;

// The analytics tracker's registry name and the messages the runtime may send it, each one
// only after a capability test (the tracker is an optional module).
inline constexpr const char* kQXWalletTrackerServiceName = "QXWalletTracker";

class QXWalletTracker_requestStart {
public:
    virtual ~QXWalletTracker_requestStart() = default;
    virtual void requestStart(const std::shared_ptr<QXWalletHttpRequest>& request) = 0;
};

class QXWalletTracker_requestFinished {
public:
    virtual ~QXWalletTracker_requestFinished() = default;
    virtual void requestFinished(const std::shared_ptr<QXWalletHttpRequest>& request) = 0;
};

class QXWalletTracker_requestFailed {
public:
    virtual ~QXWalletTracker_requestFailed() = default;
    virtual void requestFailed(const std::shared_ptr<QXWalletHttpRequest>& request) = 0;
};

class QXWalletTracker_willPushViewController {
public:
    virtual ~QXWalletTracker_willPushViewController() = default;
    virtual void willPushViewController(const px::ui::ViewControllerRef& viewController) = 0;
};

class QXWalletTracker_triggerTrackerPoint {
public:
    virtual ~QXWalletTracker_triggerTrackerPoint() = default;
    virtual void triggerTrackerPoint() = 0;
};

class QXWalletTracker_addEventByEventNameEventValues {
public:
    virtual ~QXWalletTracker_addEventByEventNameEventValues() = default;
    virtual void addEventByEventNameEventValues(const px::String& eventName, const px::Value& eventValues) = 0;
};

}  // namespace qxw
