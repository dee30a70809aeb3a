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

#include "tracker/Records/QXWalletTrackerEvent.h"
#include "tracker/Records/QXWalletTrackerPage.h"
#include "tracker/Rules/QXWalletTrackerConfig.h"
#include "tracker/Rules/QXWalletTrackerContext.h"
#include "tracker/Rules/QXWalletTrackerRuleSupport.h"
#include "tracker/Service/QXWalletTracker.h"
#include "tracker/Store/QXWalletTrackerManager.h"
#include "tracker/Utils/QXWalletTrackerBaseInfoModel.h"

namespace qxw {

// The first-generation tracker: page visits, clicks from hook rules, pushes and measured
// requests, kept and uploaded by its store. One instance per launch (made at class load);
// it does nothing until the run-once list starts it.
namespace trackerrules {
template <class Service>
void applyRuleFile(Service& service);
}  // namespace trackerrules

class QXWalletTrackerImpl : public px::Object, public QXWalletTracker {
    PX_CLASS("QXWalletTrackerImpl")
    // The launch's instance; making the class by name yields it too.
    static std::shared_ptr<QXWalletTrackerImpl> sharedManager();
    static std::shared_ptr<QXWalletTrackerImpl> create();
    ~QXWalletTrackerImpl() override;

    void start() override;
    void dealEvent() override;
    // One "Config" rule (a dictionary).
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

    void endCurrentVistedMap();
    // The hook event record of a matched rule; empty when the rule yields none.
    px::Dictionary dictionaryForConfig(const QXWalletTrackerConfig& rule, const QXWalletTrackerConditionRef& condition,
                                       const px::Value& capturedValue, const px::rt::Invocation& aspect,
                                       const px::Value& conditionObject);
    static void addEventValueIntoEventDic(const px::Array& values, px::Dictionary& eventDic);
    void handleRequest(const QXWalletHttpRequestRef& request, bool isStart);
    px::Value findConfigForRequestUrlPath(const px::String& path, const px::String& endPath) const;
    px::Value findConfigForRequest(const QXWalletHttpRequestRef& request, const px::String& endPath) const;

    QXWalletTrackerPageRef tmpVistedPage() const;
    QXWalletTrackerPageRef currentPage() const;
    QXWalletTrackerPageRef preVisitedPage() const;
    const QXWalletTrackerBaseInfoModelRef& basicInfo() const { return basicInfo_; }
    const QXWalletTrackerManagerRef& trackerManager() const { return trackerManager_; }
    QXWalletTrackerContextRef context() const;
    px::Array configRequestMaps() const;
    std::size_t requestsInFlight() const;
    const px::dispatch::QueueRef& trackerQueue() const { return trackerQueue_; }
    bool started() const { return started_; }
    std::size_t hookCount() const { return hooks_.count(); }

protected:
    QXWalletTrackerImpl() = default;
    void initForSingleton();

private:
    // Sets the service up from the rule file.
    template <class Service>
    friend void trackerrules::applyRuleFile(Service& service);
    bool closed() const;
    px::String pageIdForEvent(const px::String& syntheticName);
    void addSyntheticPage(const px::String& pageId, const px::String& name);
    px::String contextOwner() const;
    static px::String contextOwner(const QXWalletTrackerContextRef& context);

    mutable std::recursive_mutex stateMutex_;
    QXWalletTrackerPageRef tmpVistedPage_, currentPage_, preVisitedPage_;
    QXWalletTrackerBaseInfoModelRef basicInfo_;
    QXWalletTrackerManagerRef trackerManager_;
    QXWalletTrackerContextRef context_;
    px::Array configRequestMaps_;
    std::map<uint64_t, QXWalletTrackerEventRef> requestDic_;
    px::dispatch::QueueRef trackerQueue_;
    trackerrules::HookSet hooks_;
    trackerrules::LaunchGuard launch_;
    bool started_ = false;
};
using QXWalletTrackerImplRef = std::shared_ptr<QXWalletTrackerImpl>;

}  // namespace qxw
