#pragma once
#include <memory>
#include <px/base/Object.h>
#include <px/base/String.h>
#include <px/base/Value.h>
#include <px/ui/ViewController.h>

#include "foundation/Utils/Network/QXWalletHttpRequest.h"
#include "foundation/Utils/Service/QXWalletService.h"
#include "foundation/Utils/Service/QXWalletTrackerMessages.h"

namespace qxw {

inline constexpr const char* kQXWalletTrackerProtocol = "QXWalletTracker";
// The serial queue each tracker generation installs its rules and registers on.
inline constexpr const char* kQXWalletTrackerQueueLabel = "zad.uduruvuzador.eviviro";

// The analytics tracker as the rest of the SDK sees it: published as "QXWalletTracker" and
// reached only by name. Callers test each message first (the capability interfaces of
// QXWalletTrackerMessages.h, or the class's selector table for the screen reports), so a
// host without the tracker module skips them all.
class QXWalletTracker : public QXWalletService,
                        public QXWalletTracker_requestStart,
                        public QXWalletTracker_requestFinished,
                        public QXWalletTracker_requestFailed,
                        public QXWalletTracker_willPushViewController,
                        public QXWalletTracker_triggerTrackerPoint,
                        public QXWalletTracker_addEventByEventNameEventValues {
public:
    ~QXWalletTracker() override = default;
    virtual void dealEvent() = 0;
    // Screens: the screen itself (deallocViewController: may get only its class name as text).
    virtual void initViewController(const px::Value& vc) = 0;
    virtual void viewDidLoadStart(const px::Value& vc) = 0;
    virtual void viewDidLoadEnd(const px::Value& vc) = 0;
    virtual void willPresentViewController(const px::Value& vc) = 0;
    virtual void didPresentViewController(const px::Value& vc) = 0;
    virtual void willDismissViewController(const px::Value& vc) = 0;
    virtual void didDismissViewController(const px::Value& vc) = 0;
    virtual void deallocViewController(const px::Value& vc) = 0;
    virtual void enterTrackerPayEvent() = 0;
};

// The name a screen report's argument stands for: the screen's class name, or the text itself.
px::String QXWalletTrackerScreenName(const px::Value& vc);

}  // namespace qxw
