/*
 * Describes the tracker classes to the runtime registry, one ClassBuilder chain per class, so that
 * they can be reached by name. Plain model and helper classes get little more than their
 * superclass, while the two service implementations share one template that adds protocols, a
 * factory and selectors. A call by selector arrives with a list of values, which the forwarders
 * unpack and convert before calling the C++ method. Both generations therefore answer the same
 * names, and a selector added to the template has to exist as a method on both.
 */
#include "tracker/trackerModule.h"

#include <px/rt/ClassRegistry.h>

#include "tracker/Records/QXWalletTrackerBaseEvent.h"
#include "tracker/Records/QXWalletTrackerEvent.h"
#include "tracker/Records/QXWalletTrackerPage.h"
#include "tracker/Records/QXWalletTrackerSession.h"
#include "tracker/Rules/QXWalletTrackerCondition.h"
#include "tracker/Rules/QXWalletTrackerConfig.h"
#include "tracker/Rules/QXWalletTrackerContext.h"
#include "tracker/Rules/QXWalletTrackerContextConfig.h"
#include "tracker/Service/QXWalletTrackerImpl.h"
#include "tracker/Store/QXWalletTrackerManager.h"
#include "tracker/Utils/QXWalletTrackerBaseInfoModel.h"
#include "tracker/Utils/QXWalletTrackerUtil.h"
#include "tracker/Utils/TulvanWallet_TrackerAppDelegate.h"
#include "tracker/V2/QXWalletTrackerImplV2.h"
#include "tracker/V2/QXWalletTrackerManagerV2.h"
#include "tracker/V2/QXWalletTrackerNewEvent.h"
#include "tracker/V2/QXWalletTrackerNewReqEvent.h"
#include "tracker/V2/QXWalletTrackerUploadStrategy.h"

namespace qxw::tracker {

namespace {

// The selectors both generations answer by name (the screens report through them).
template <class T>
px::rt::ClassBuilder<T>& trackerSelectors(px::rt::ClassBuilder<T>& b) {
    using Args = px::rt::Arguments;
    // A selector called without arguments passes on an empty Value instead of reading a[0] of an
    // empty list.
    auto arg = [](const Args& a) { return a.empty() ? px::Value() : a[0]; };
    // The factory returns T::sharedManager() rather than building a new object, just as the
    // "sharedManager" selector does. "load" makes the same call and drops the result, so it
    // matters for what that call sets up.
    b.protocol(kQXWalletServiceProtocol)
        .protocol(kQXWalletTrackerProtocol)
        .factory([] { return px::ObjectRef(T::sharedManager()); })
        .classMethod("load", [] { T::sharedManager(); })
        .classMethod("sharedManager", [] { return px::ObjectRef(T::sharedManager()); })
        .method("start", [](T& t) { t.start(); })
        .method("dealEvent", [](T& t) { t.dealEvent(); })
        .method("initViewController:", [arg](T& t, const Args& a) { t.initViewController(arg(a)); })
        .method("viewDidLoadStart:", [arg](T& t, const Args& a) { t.viewDidLoadStart(arg(a)); })
        .method("viewDidLoadEnd:", [arg](T& t, const Args& a) { t.viewDidLoadEnd(arg(a)); })
        .method("willPresentViewController:", [arg](T& t, const Args& a) { t.willPresentViewController(arg(a)); })
        .method("didPresentViewController:", [arg](T& t, const Args& a) { t.didPresentViewController(arg(a)); })
        .method("willDismissViewController:", [arg](T& t, const Args& a) { t.willDismissViewController(arg(a)); })
        .method("didDismissViewController:", [arg](T& t, const Args& a) { t.didDismissViewController(arg(a)); })
        .method("deallocViewController:", [arg](T& t, const Args& a) { t.deallocViewController(arg(a)); })
        .method("willPushViewController:",
                [arg](T& t, const Args& a) { t.willPushViewController(arg(a).template as<px::ui::ViewController>()); })
        .method("requestStart:",
                [arg](T& t, const Args& a) { t.requestStart(arg(a).template as<QXWalletHttpRequest>()); })
        .method("requestFinished:",
                [arg](T& t, const Args& a) { t.requestFinished(arg(a).template as<QXWalletHttpRequest>()); })
        .method("requestFailed:",
                [arg](T& t, const Args& a) { t.requestFailed(arg(a).template as<QXWalletHttpRequest>()); })
        .method("triggerTrackerPoint", [](T& t) { t.triggerTrackerPoint(); })
        .method("enterTrackerPayEvent", [](T& t) { t.enterTrackerPayEvent(); })
        .method("addEventByEventName:eventValues:", [](T& t, const Args& a) {
            // Without a string as the first argument the event is dropped silently. The second
            // argument is optional: a call with just "pay" becomes
            // addEventByEventNameEventValues("pay", px::Value()).
            if (a.size() > 0 && a[0].isString())
                t.addEventByEventNameEventValues(a[0].string(), a.size() > 1 ? a[1] : px::Value());
        });
    // The builder comes back not yet registered, so the caller must end the chain with
    // registerClass().
    return b;
}

}  // namespace

// A new class of the module needs its header included above and a chain here.
void registerClasses() {
    using px::rt::ClassBuilder;
    ClassBuilder<QXWalletTrackerSession>("NSObject").registerClass();
    ClassBuilder<QXWalletTrackerPage>("NSObject").registerClass();
    ClassBuilder<QXWalletTrackerBaseEvent>("NSObject").registerClass();
    ClassBuilder<QXWalletTrackerEvent>("NSObject").registerClass();
    ClassBuilder<QXWalletTrackerBaseInfoModel>("NSObject").registerClass();
    ClassBuilder<QXWalletTrackerUtil>("NSObject").registerClass();
    // Among the classes registered here, this one alone declares the application delegate
    // protocol.
    ClassBuilder<TulvanWallet_TrackerAppDelegate>("NSObject")
        .protocol(kQXWalletApplicationDelegateProtocol)
        .registerClass();
    ClassBuilder<QXWalletTrackerManager>("NSObject").registerClass();
    ClassBuilder<QXWalletTrackerCondition>("NSObject").registerClass();
    ClassBuilder<QXWalletTrackerConfig>("NSObject").registerClass();
    ClassBuilder<QXWalletTrackerContextConfig>("NSObject").registerClass();
    ClassBuilder<QXWalletTrackerContext>("NSObject").registerClass();
    {
        // The builder is a named local because trackerSelectors takes a non-const reference, which
        // a temporary cannot bind to. The block keeps the name b free for the second generation
        // below.
        ClassBuilder<QXWalletTrackerImpl> b("NSObject");
        trackerSelectors(b).registerClass();
    }
    ClassBuilder<QXWalletTrackerNewEvent>("NSObject").registerClass();
    // The superclass name is taken from the base's own kClassName, and the base is registered on
    // the line before, so keep the two in this order.
    ClassBuilder<QXWalletTrackerNewReqEvent>(QXWalletTrackerNewEvent::kClassName).registerClass();
    ClassBuilder<QXWalletTrackerUploadStrategy>("NSObject").registerClass();
    ClassBuilder<QXWalletTrackerManagerV2>("NSObject").registerClass();
    {
        // Same template as for QXWalletTrackerImpl, so a caller using selectors need not know
        // which generation it holds.
        ClassBuilder<QXWalletTrackerImplV2> b("NSObject");
        trackerSelectors(b).registerClass();
    }
}

}  // namespace qxw::tracker
