/*
 * Turns screen callbacks, hooked method calls, HTTP requests and application notifications into
 * tracker events and hands them to the V2 manager, which stores and uploads them. start() has to
 * run first: it creates that manager, applies the rule file unless tracking is closed, and
 * registers the observers. Until then closed() is true and store() drops what it gets. Page
 * timings gather in one current page record and request timings in a map of unfinished records,
 * both guarded by stateMutex_. Finished events go to the manager after that lock is released.
 */
#include "tracker/V2/QXWalletTrackerImplV2.h"

#include <px/base/Exception.h>
#include <px/base/Format.h>
#include <px/base/Log.h>
#include <px/dispatch/NotificationCenter.h>
#include <px/rt/Selector.h>
#include <px/system/Session.h>
#include <px/ui/ApplicationServices.h>

#include "foundation/Utils/Context/QXWalletContext.h"
#include "foundation/Utils/Context/QXWalletUIStackManager/QXWalletUIStackBaseViewController.h"
#include "tracker/Service/QXWalletTrackerRuleFile.h"
#include "tracker/Utils/QXWalletTrackerSupport.h"

namespace qxw {

using namespace trackersupport;

std::shared_ptr<QXWalletTrackerImplV2> QXWalletTrackerImplV2::create() {
    auto t = std::shared_ptr<QXWalletTrackerImplV2>(new QXWalletTrackerImplV2());
    t->initForSingleton();
    return t;
}

std::shared_ptr<QXWalletTrackerImplV2> QXWalletTrackerImplV2::sharedManager() {
    return px::system::session().singleton<QXWalletTrackerImplV2>();
}

// Hooks sit on other classes' methods and would outlive the tracker, so they are taken off here.
QXWalletTrackerImplV2::~QXWalletTrackerImplV2() { hooks_.removeAll(); }

void QXWalletTrackerImplV2::initForSingleton() {
    trackerQueue_ = px::dispatch::Queue::createSerial(kQXWalletTrackerQueueLabel);
}

// A tracker that has not been started has no manager and counts as closed, so the page and request
// callbacks that ask here return early.
bool QXWalletTrackerImplV2::closed() const { return !trackerManager_ || trackerManager_->isClosedTracker(); }

void QXWalletTrackerImplV2::start() {
    {
        // The flag is tested and set under one lock, so of several concurrent calls only one
        // creates a manager and registers observers; the others return at once.
        std::lock_guard<std::recursive_mutex> lock(stateMutex_);
        if (started_) return;
        started_ = true;
        trackerManager_ = QXWalletTrackerManagerV2::create();
        requestDic_.clear();
    }
    // A closed tracker installs no rules, but the observers below are registered in either case.
    if (!trackerManager_->isClosedTracker()) dealEvent();
    // The observer blocks hold the tracker weakly, so registration does not keep it alive, and a
    // notification that arrives after its end does nothing.
    std::weak_ptr<QXWalletTrackerImplV2> weak = self<QXWalletTrackerImplV2>();
    auto center = px::dispatch::NotificationCenter::defaultCenter();
    std::weak_ptr<px::Object> observer = weak;
    center->addObserver(observer, px::ui::ApplicationDidFinishLaunchingNotification, nullptr,
                        [weak](const px::dispatch::Notification&) {
                            if (auto s = weak.lock()) s->didfinishLaunching();
                        });
    center->addObserver(observer, px::ui::ApplicationDidBecomeActiveNotification, nullptr,
                        [weak](const px::dispatch::Notification&) {
                            if (auto s = weak.lock()) s->didBecomeActive();
                        });
    center->addObserver(observer, px::ui::ApplicationDidEnterBackgroundNotification, nullptr,
                        [weak](const px::dispatch::Notification&) {
                            if (auto s = weak.lock()) s->didEnterBackground();
                        });
    const auto guard = launch_;
    // Registration as a named service is left to the tracker's serial queue, so start() does not
    // wait for it. By the time the block runs the tracker may be gone or the launch guard no
    // longer current; either one cancels it.
    trackerQueue_->async([weak, guard] {
        auto s = weak.lock();
        if (!s || !guard.current()) return;
        if (auto context = QXWalletContextGet()) context->registerServiceForName(s, kQXWalletTrackerServiceName);
    });
}

void QXWalletTrackerImplV2::dealEvent() { trackerrules::applyRuleFile(*this); }

void QXWalletTrackerImplV2::hookByConfig(const px::Value& config) {
    const auto rule = trackerrules::hookRuleOf(config);
    // A configuration that yields no rule installs no hook.
    if (!rule) return;
    std::weak_ptr<QXWalletTrackerImplV2> weak = self<QXWalletTrackerImplV2>();
    const auto guard = launch_;
    // The hook may fire long after this call, so its block shares ownership of the rule but holds
    // the tracker weakly. The launch guard is asked first, before any other work is done for the
    // hooked call.
    hooks_.install(
        rule->targetClassName, rule->selectorName,
        rule->hookAfter ? px::rt::HookPosition::After : px::rt::HookPosition::Before,
        [weak, rule, guard](const px::rt::Invocation& aspect) {
            if (!guard.current()) return;
            auto s = weak.lock();
            if (!s || !s->trackerManager_) return;
            // evaluate() gets a callback that builds the event through dictionaryForConfig. A null
            // event from there fails the cast below and nothing is stored.
            const px::Value record = trackerrules::evaluate(
                aspect, *rule, trackerrules::Generation::Second,
                [&](const QXWalletTrackerConditionRef& c, const px::Value& captured, const px::Value& object) {
                    return px::Value(s->dictionaryForConfig(*rule, c, captured, aspect, object));
                });
            if (auto event = record.as<QXWalletTrackerNewEvent>())
                s->trackerManager_->addEvent(event, rule->unique, rule->relervant, rule->realTime);
        },
        rule->description());
}

// Builds the event for one hook hit, or returns null when none is to be recorded. Values are
// appended in a fixed order: the captured or configured value, the context values, the condition
// object's properties, then the hooked instance's properties. Changing that order changes the
// meaning of the positions in the value list.
QXWalletTrackerNewEventRef QXWalletTrackerImplV2::dictionaryForConfig(const QXWalletTrackerConfig& rule,
                                                                      const QXWalletTrackerConditionRef& condition,
                                                                      const px::Value& capturedValue,
                                                                      const px::rt::Invocation& aspect,
                                                                      const px::Value& conditionObject) {
    auto event = QXWalletTrackerNewEvent::create();
    px::Value key;
    if (condition && rule.hasConditions()) {
        // The key comes from the condition's own id, else from a key path read at run time, else
        // from the rule.
        if (!condition->eventId.isNil()) {
            key = condition->eventId;
        } else if (!condition->eventIdQuery.isNil()) {
            // The path is read from the condition's object, or from the hooked instance when there
            // is none.
            const px::Value target = conditionObject.isNil() ? px::Value(aspect.instance()) : conditionObject;
            try {
                key = trackerrules::readKeyPath(target, condition->eventIdQuery);
            } catch (const px::Exception&) {
                // An unreadable path leaves the key nil, and the string test further down then
                // drops the event without an error reaching the hooked method.
                key = px::Value();
            }
        } else {
            key = rule.eventId;
        }
        // Only the first value present is added: what the hook captured wins over the condition's
        // value, which wins over the rule's. With none of them, nothing is added here.
        if (!capturedValue.isNil()) event->addEventValue(capturedValue);
        else if (!condition->eventValue.isNil()) event->addEventValue(condition->eventValue);
        else if (!rule.eventValue.isNil()) event->addEventValue(rule.eventValue);
    } else {
        if (rule.eventId.isNil()) return nullptr;
        key = rule.eventId;
        event->addEventValue(capturedValue.isNil() ? px::Value(rule.eventValue) : capturedValue);
    }
    // Both branches meet here: a key that is not text, or is empty, ends the event before any
    // context or property is read.
    if (!key.isString() || key.string().isEmpty()) return nullptr;
    event->setEventKey(key.string());
    auto ctx = context();
    if (!rule.readContextValues.isNil()) {
        px::Array list;
        bool missing = false;
        for (const auto& k : rule.readContextValues.array()) {
            // Without a context each key is looked up as nil, which is handled like a key the
            // context does not know.
            const px::Value v = ctx ? ctx->findContextValueByKey(k.stringValue()) : px::Value();
            list.addObject(trackerrules::listValue(v, &missing));
        }
        if (missing && rule.cancelWhenKeyNull) return nullptr;
        event->addEventValues(px::Value(list));
    }
    auto readList = [&](const px::Value& target, const px::Value& paths) {
        for (const auto& path : paths.array()) {
            px::Value v;
            try {
                v = trackerrules::readKeyPath(target, path.stringValue());
            } catch (const px::Exception& e) {
                trackerrules::logException(e.reason());
            }
            // A path that throws is logged and still adds an entry, so the values after it keep
            // their positions.
            event->addEventValue(trackerrules::listValue(v));
        }
    };
    if (!conditionObject.isNil() && condition && !condition->readConditionObjectProperties.isNil())
        readList(conditionObject, condition->readConditionObjectProperties);
    if (auto instance = aspect.instance(); instance && !rule.readInstanceProperties.isNil())
        readList(px::Value(instance), rule.readInstanceProperties);
    const px::String link = netPoint();
    if (!link.isNil()) event->setEventLinkedWay(link);
    return event;
}

void QXWalletTrackerImplV2::store(const QXWalletTrackerNewEventRef& event) {
    // The three false flags mean that the event never replaces an earlier one with the same key.
    if (trackerManager_ && event) trackerManager_->addEvent(event, false, false, false);
}

void QXWalletTrackerImplV2::initViewController(const px::Value& vc) {
    std::lock_guard<std::recursive_mutex> lock(stateMutex_);
    // The new page record replaces the previous one, so the load times set by the next two
    // callbacks belong to the screen created last.
    tmpVistedPage_ = QXWalletTrackerPage::createWithPageName(QXWalletTrackerScreenName(vc));
}

void QXWalletTrackerImplV2::viewDidLoadStart(const px::Value&) {
    std::lock_guard<std::recursive_mutex> lock(stateMutex_);
    if (tmpVistedPage_) tmpVistedPage_->pageDidLoadStTime = px::Value(nowSeconds());
}

void QXWalletTrackerImplV2::viewDidLoadEnd(const px::Value&) {
    std::lock_guard<std::recursive_mutex> lock(stateMutex_);
    if (tmpVistedPage_) tmpVistedPage_->pageDidLoadEndTime = px::Value(nowSeconds());
}

void QXWalletTrackerImplV2::willPresentViewController(const px::Value& vc) {
    const px::String name = QXWalletTrackerScreenName(vc);
    const double now = nowSeconds();
    std::lock_guard<std::recursive_mutex> lock(stateMutex_);
    // The record made at creation is kept only if it has a start time and the same page name; then
    // its load times survive. Otherwise, as when an older screen comes back, a fresh record is
    // made so that another page's times are not used.
    if (!(tmpVistedPage_ && !tmpVistedPage_->pageStTime.isNil() && tmpVistedPage_->pageName == name))
        tmpVistedPage_ = QXWalletTrackerPage::createWithPageName(name);
    tmpVistedPage_->pageWillAppearTime = px::Value(now);
}

void QXWalletTrackerImplV2::didPresentViewController(const px::Value& vc) {
    if (closed()) return;
    const px::String name = QXWalletTrackerScreenName(vc);
    auto event = QXWalletTrackerNewEvent::makeWithPageStartByPageName(name);
    {
        std::lock_guard<std::recursive_mutex> lock(stateMutex_);
        // Timings are added only if the current record belongs to this page; the page-start event
        // itself is stored either way.
        if (tmpVistedPage_ && tmpVistedPage_->pageName == name) {
            const double now = nowSeconds();
            tmpVistedPage_->pageDidAppearTime = px::Value(now);
            // Seconds from will-appear to did-appear: 100.0 and 100.25 give "0.250000". A
            // difference of zero or less adds no value.
            const double tti = now - tmpVistedPage_->pageWillAppearTime.doubleValue();
            if (tti > 0) event->addEventValue(px::format("%f", tti));
            const double loadEnd = tmpVistedPage_->pageDidLoadEndTime.doubleValue();
            if (loadEnd > 0) {
                // The load end is kept in seconds and multiplied by 1000 to match the page's start
                // time, so this value is in milliseconds: a load end of 100.5 and a start of
                // 100250 give "250.000000".
                const double render = loadEnd * 1000.0 - tmpVistedPage_->pageStTime.doubleValue();
                if (render > 0) event->addEventValue(px::format("%f", render));
            }
        }
    }
    store(event);
}

void QXWalletTrackerImplV2::willDismissViewController(const px::Value&) {}

void QXWalletTrackerImplV2::didDismissViewController(const px::Value& vc) {
    if (closed()) return;
    const px::String name = QXWalletTrackerScreenName(vc);
    // A stack-managed screen that has left the UI stack was closed for good and gets a back event
    // before its end event. A screen still in the stack was only covered, and like other
    // controllers it gets the end event alone.
    if (auto screen = vc.as<QXWalletUIStackBaseViewController>(); screen && !screen->isExistInUIStack())
        store(QXWalletTrackerNewEvent::makeWithPageBackByPageName(name));
    store(QXWalletTrackerNewEvent::makeWithPageEndByPageName(name));
}

void QXWalletTrackerImplV2::deallocViewController(const px::Value&) {}

void QXWalletTrackerImplV2::willPushViewController(const px::ui::ViewControllerRef& viewController) {
    if (closed() || !viewController) return;
    store(QXWalletTrackerNewEvent::makeWithPagePushByPageName(px::rt::classNameOf(*viewController)));
}

void QXWalletTrackerImplV2::requestStart(const QXWalletHttpRequestRef& request) {
    if (!closed()) handleRequest(request, true);
}

void QXWalletTrackerImplV2::requestFinished(const QXWalletHttpRequestRef& request) {
    if (!closed()) handleRequest(request, false);
}

void QXWalletTrackerImplV2::requestFailed(const QXWalletHttpRequestRef& request) {
    // A failure ends the measurement the same way as a finish; what sets them apart has to come
    // from the request itself.
    if (!closed()) handleRequest(request, false);
}

void QXWalletTrackerImplV2::triggerTrackerPoint() {}

void QXWalletTrackerImplV2::enterTrackerPayEvent() {}

void QXWalletTrackerImplV2::applicationEvent(const char* key) {
    auto event = QXWalletTrackerNewEvent::create();
    event->setEventKey(key);
    const px::String link = netPoint();
    if (!link.isNil()) event->setEventLinkedWay(link);
    store(event);
}

void QXWalletTrackerImplV2::didfinishLaunching() { applicationEvent("appInit"); }
void QXWalletTrackerImplV2::didBecomeActive() { applicationEvent("appActive"); }
void QXWalletTrackerImplV2::didEnterBackground() { applicationEvent("appEnterBg"); }

void QXWalletTrackerImplV2::addEventByEventNameEventValues(const px::String& eventName, const px::Value& eventValues) {
    if (eventName.isNil()) return;
    auto event = QXWalletTrackerNewEvent::create();
    event->setEventKey(eventName);
    event->addEventValues(eventValues);
    const px::String link = netPoint();
    if (!link.isNil()) event->setEventLinkedWay(link);
    store(event);
}

// Measures a request from its start to its end, or a pair of requests that a rule joins into one
// event. The record stays in requestDic_ between the calls and leaves it once it reports itself
// finished.
void QXWalletTrackerImplV2::handleRequest(const QXWalletHttpRequestRef& request, bool isStart) {
    if (!request || !request->url() || !trackerManager_) return;
    // The key is a hash of the full URL text, so the start and end of a request meet in one
    // record, and so do simultaneous requests to the same URL.
    const uint64_t key = static_cast<uint64_t>(request->url()->absoluteString().hash());
    const px::String path = request->url()->path();
    const px::Value rule = findConfigForRequest(request, px::String());
    QXWalletTrackerNewReqEventRef done;
    {
        std::lock_guard<std::recursive_mutex> lock(stateMutex_);
        QXWalletTrackerNewReqEventRef record;
        if (auto found = requestDic_.find(key); found != requestDic_.end()) record = found->second;
        if (!record) {
            // A two-request event: the in-flight record whose rule ends at this path.
            for (const auto& [k, r] : requestDic_) {
                // The lookup takes stateMutex_ again through configRequestMaps() while this method
                // holds it, which works because the mutex is recursive.
                const px::Value startRule = findConfigForRequestUrlPath(r->startPath, path);
                if (!startRule.isNil()) {
                    record = r;
                    break;
                }
            }
        }
        // A request that no rule names and that completes no pair is not measured.
        if (!record && rule.isNil()) return;
        if (!record) record = QXWalletTrackerNewReqEvent::create();
        // A record found through its start path is entered under this URL too, so one record can
        // sit under two keys.
        if (requestDic_.find(key) == requestDic_.end()) {
            requestDic_[key] = record;
            record->hashKey = px::Value(static_cast<long long>(key));
        }
        record->updateContentByRequestIsStartByConfig(request, isStart, rule);
        if (!record->finished()) return;
        done = record;
        // Erasing by record instead of by key removes both entries of a joined pair; a leftover
        // entry would be matched by later requests.
        for (auto it = requestDic_.begin(); it != requestDic_.end();) {
            if (it->second == record) it = requestDic_.erase(it);
            else ++it;
        }
    }
    // The manager may write or start an upload from here, so this runs after stateMutex_ is
    // released.
    trackerManager_->addEvent(done, false, false, false);
}

px::Value QXWalletTrackerImplV2::findConfigForRequestUrlPath(const px::String& path, const px::String& endPath) const {
    return trackerrules::findConfigForRequestUrlPath(configRequestMaps(), path, endPath);
}

px::Value QXWalletTrackerImplV2::findConfigForRequest(const QXWalletHttpRequestRef& request,
                                                      const px::String& endPath) const {
    return trackerrules::findConfigForRequest(configRequestMaps(), request, endPath);
}

QXWalletTrackerPageRef QXWalletTrackerImplV2::tmpVistedPage() const {
    std::lock_guard<std::recursive_mutex> lock(stateMutex_);
    return tmpVistedPage_;
}

QXWalletTrackerContextRef QXWalletTrackerImplV2::context() const {
    std::lock_guard<std::recursive_mutex> lock(stateMutex_);
    return context_;
}

px::Array QXWalletTrackerImplV2::configRequestMaps() const {
    std::lock_guard<std::recursive_mutex> lock(stateMutex_);
    // Returns its own array value taken under the lock, so callers can search it without holding
    // the mutex.
    return configRequestMaps_;
}

std::size_t QXWalletTrackerImplV2::requestsInFlight() const {
    std::lock_guard<std::recursive_mutex> lock(stateMutex_);
    // Counts map entries, so an unfinished record held under two URLs counts twice.
    return requestDic_.size();
}

}  // namespace qxw
