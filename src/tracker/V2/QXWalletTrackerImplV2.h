/*
 * Declares the tracker service that receives screen, request and application callbacks and
 * forwards the resulting events to its V2 manager. Rules arrive through applyRuleFile, which is a
 * friend and can reach the private state; hookByConfig turns a rule into an installed hook. The
 * page record, the context, the request rules and the unfinished requests share one recursive
 * mutex, and their accessors return values taken under it.
 */
#pragma once
#include <cstdint>
#include <map>
#include <memory>
#include <mutex>
#include <px/base/Object.h>
#include <px/base/Value.h>
#include <px/dispatch/Queue.h>
#include <px/rt/ClassRegistry.h>
#include <px/rt/Hooks.h>

#include "tracker/Records/QXWalletTrackerPage.h"
#include "tracker/Rules/QXWalletTrackerConfig.h"
#include "tracker/Rules/QXWalletTrackerContext.h"
#include "tracker/Rules/QXWalletTrackerRuleSupport.h"
#include "tracker/Service/QXWalletTracker.h"
#include "tracker/V2/QXWalletTrackerManagerV2.h"
#include "tracker/V2/QXWalletTrackerNewReqEvent.h"

namespace qxw {

// The second-generation tracker: page entries, returns, exits and pushes, hook-rule events,
// measured requests, the application's launch, activation and background, and the host's
// named events, kept and uploaded by strategy. One instance per launch (made at class load);
// it does nothing until the run-once list starts it.
namespace trackerrules {
// Declared ahead of the class because the friend declaration inside it names this template.
template <class Service>
void applyRuleFile(Service& service);
}  // namespace trackerrules

class QXWalletTrackerImplV2 : public px::Object, public QXWalletTracker {
    PX_CLASS("QXWalletTrackerImplV2")
    static std::shared_ptr<QXWalletTrackerImplV2> sharedManager();
    // Makes a separate instance with its queue ready; sharedManager() goes through the session's
    // singleton instead.
    static std::shared_ptr<QXWalletTrackerImplV2> create();
    ~QXWalletTrackerImplV2() override;

    void start() override;
    void dealEvent() override;
    // Installs one hook for a rule; a configuration that gives no rule is ignored.
    void hookByConfig(const px::Value& config);

    void initViewController(const px::Value& vc) override;
    void viewDidLoadStart(const px::Value& vc) override;
    void viewDidLoadEnd(const px::Value& vc) override;
    void willPresentViewController(const px::Value& vc) override;
    void didPresentViewController(const px::Value& vc) override;
    void willDismissViewController(const px::Value& vc) override;
    void didDismissViewController(const px::Value& vc) override;
    void deallocViewController(const px::Value& vc) override;
    void willPushViewController(const px::ui::ViewControllerRef& viewController) override;
    void requestStart(const QXWalletHttpRequestRef& request) override;
    void requestFinished(const QXWalletHttpRequestRef& request) override;
    void requestFailed(const QXWalletHttpRequestRef& request) override;
    void triggerTrackerPoint() override;
    void enterTrackerPayEvent() override;
    void addEventByEventNameEventValues(const px::String& eventName, const px::Value& eventValues) override;

    void didfinishLaunching();
    void didBecomeActive();
    void didEnterBackground();

    // Returns null when the rule yields no usable key, or when it cancels on a missing context
    // value.
    QXWalletTrackerNewEventRef dictionaryForConfig(const QXWalletTrackerConfig& rule,
                                                   const QXWalletTrackerConditionRef& condition,
                                                   const px::Value& capturedValue, const px::rt::Invocation& aspect,
                                                   const px::Value& conditionObject);
    // Called for both ends of a request; isStart tells them apart.
    void handleRequest(const QXWalletHttpRequestRef& request, bool isStart);
    px::Value findConfigForRequestUrlPath(const px::String& path, const px::String& endPath) const;
    px::Value findConfigForRequest(const QXWalletHttpRequestRef& request, const px::String& endPath) const;

    QXWalletTrackerPageRef tmpVistedPage() const;
    // Null until start() has run, so callers have to test it.
    const QXWalletTrackerManagerV2Ref& trackerManager() const { return trackerManager_; }
    QXWalletTrackerContextRef context() const;
    px::Array configRequestMaps() const;
    std::size_t requestsInFlight() const;
    const px::dispatch::QueueRef& trackerQueue() const { return trackerQueue_; }
    bool started() const { return started_; }
    std::size_t hookCount() const { return hooks_.count(); }

protected:
    QXWalletTrackerImplV2() = default;
    void initForSingleton();

private:
    // Sets the service up from the rule file.
    template <class Service>
    friend void trackerrules::applyRuleFile(Service& service);
    // Also true before start(), when there is no manager yet.
    bool closed() const;
    void store(const QXWalletTrackerNewEventRef& event);
    void applicationEvent(const char* key);

    // Recursive because handleRequest holds it while looking up rules, and that lookup locks it
    // again through configRequestMaps().
    mutable std::recursive_mutex stateMutex_;
    // The page now being timed; one at a time, replaced when another screen is created or
    // presented.
    QXWalletTrackerPageRef tmpVistedPage_;
    QXWalletTrackerManagerV2Ref trackerManager_;
    QXWalletTrackerContextRef context_;
    px::Array configRequestMaps_;
    // Unfinished requests by hash of their URL text. A record joining two requests is held under
    // both keys, and both go when it finishes.
    std::map<uint64_t, QXWalletTrackerNewReqEventRef> requestDic_;
    px::dispatch::QueueRef trackerQueue_;
    // Emptied in the destructor, so no hook outlasts the tracker.
    trackerrules::HookSet hooks_;
    // Copied into delayed blocks and hooks, which ask it before they act.
    trackerrules::LaunchGuard launch_;
    // Set once, under stateMutex_, so a second start() has no effect.
    bool started_ = false;
};
using QXWalletTrackerImplV2Ref = std::shared_ptr<QXWalletTrackerImplV2>;

}  // namespace qxw
