#include <functional>
#include <px/base/Exception.h>
#include <px/base/Json.h>
#include <px/base/Log.h>
#include <px/dispatch/Queue.h>
#include <px/dispatch/Timer.h>

#include "foundation/Utils/Cache/QXWalletMemoryCache.h"
#include "tracker/Records/QXWalletTrackerBaseEvent.h"
#include "tracker/Service/QXWalletTrackerImpl.h"
#include "tracker/Utils/QXWalletTrackerSupport.h"

namespace qxw {

using namespace trackersupport;

namespace {
px::String withoutMarks(const px::String& name) {
    return name.stringByReplacingOccurrencesOfString("@", "").stringByReplacingOccurrencesOfString("#", "");
}
// A value an upload can carry: texts, numbers and JSON containers as they are, others as text.
px::Value uploadable(const px::Value& v) {
    if (v.isNil() || v.isString() || v.isNumber()) return v;
    if ((v.isArray() || v.isDictionary()) && px::JSONSerialization::isValidJSONObject(v)) return v;
    return v.description();
}
}  // namespace

px::String QXWalletTrackerImpl::contextOwner() const { return contextOwner(context()); }

px::String QXWalletTrackerImpl::contextOwner(const QXWalletTrackerContextRef& c) {
    static const px::String key("dim_event_owner");
    // The owner's key is none of the denied ones: it is read without asking each time.
    const px::Value owner = c ? c->findAllowedContextValueByKey(key) : px::Value();
    return owner.isNil() ? px::String::empty() : owner.stringValue();
}

void QXWalletTrackerImpl::addSyntheticPage(const px::String& pageId, const px::String& name) {
    if (!trackerManager_) return;
    trackerManager_->addPVLog(
        px::Dictionary{{"dim_page_st_time", pageId}, {"dim_page_name", name}, {"dim_page_owner", contextOwner()}});
}

px::String QXWalletTrackerImpl::pageIdForEvent(const px::String& syntheticName) {
    {
        std::lock_guard<std::recursive_mutex> lock(stateMutex_);
        if (currentPage_ && !currentPage_->pageStTime.isNil()) return currentPage_->pageStTime;
        if (tmpVistedPage_ && !tmpVistedPage_->pageStTime.isNil()) return tmpVistedPage_->pageStTime;
    }
    const px::String id = nowMsText();
    addSyntheticPage(id, syntheticName);
    return id;
}

void QXWalletTrackerImpl::initViewController(const px::Value& vc) {
    if (closed()) return;
    const px::String name = QXWalletTrackerScreenName(vc);
    if (name == px::String("WalletPayViewController")) trackerManager_->endActiveSession();
    std::lock_guard<std::recursive_mutex> lock(stateMutex_);
    tmpVistedPage_ = QXWalletTrackerPage::createWithPageName(name);
}

void QXWalletTrackerImpl::viewDidLoadStart(const px::Value&) {
    if (closed()) return;
    std::lock_guard<std::recursive_mutex> lock(stateMutex_);
    if (tmpVistedPage_) tmpVistedPage_->pageDidLoadStTime = px::Value(nowSeconds());
}

void QXWalletTrackerImpl::viewDidLoadEnd(const px::Value&) {
    if (closed()) return;
    std::lock_guard<std::recursive_mutex> lock(stateMutex_);
    if (tmpVistedPage_) tmpVistedPage_->pageDidLoadEndTime = px::Value(nowSeconds());
}

void QXWalletTrackerImpl::willPresentViewController(const px::Value& vc) {
    if (closed()) return;
    const px::String name = QXWalletTrackerScreenName(vc);
    std::lock_guard<std::recursive_mutex> lock(stateMutex_);
    if (tmpVistedPage_ && tmpVistedPage_->pageName == name) {
        const double now = nowSeconds();
        tmpVistedPage_->pageWillAppearTime = px::Value(now);
        tmpVistedPage_->pageStTime = msText(static_cast<long long>(now * 1000.0));
    } else {
        currentPage_ = QXWalletTrackerPage::createWithPageName(name);
    }
}

void QXWalletTrackerImpl::didPresentViewController(const px::Value& vc) {
    if (closed()) return;
    const px::String name = QXWalletTrackerScreenName(vc);
    px::Dictionary page;
    {
        std::lock_guard<std::recursive_mutex> lock(stateMutex_);
        if (tmpVistedPage_ && tmpVistedPage_->pageName == name) {
            tmpVistedPage_->pageDidAppearTime = px::Value(nowSeconds());
            if (!currentPage_ || !(currentPage_->pageStTime == tmpVistedPage_->pageStTime))
                currentPage_ = tmpVistedPage_;
        } else if (currentPage_ && currentPage_->pageName == name) {
            currentPage_->pageDidAppearTime = px::Value(nowSeconds());
        }
        if (!currentPage_) return;
        page = currentPage_->uploadDic();
    }
    trackerManager_->addPVLog(page);
}

void QXWalletTrackerImpl::willDismissViewController(const px::Value& vc) {
    if (closed()) return;
    const px::String name = QXWalletTrackerScreenName(vc);
    {
        std::lock_guard<std::recursive_mutex> lock(stateMutex_);
        if (!currentPage_ || !(currentPage_->pageName == name)) return;
        currentPage_->pageWillDisappearTime = px::Value(nowSeconds());
    }
    endCurrentVistedMap();
}

void QXWalletTrackerImpl::endCurrentVistedMap() {
    if (closed()) return;
    px::Dictionary page;
    {
        std::lock_guard<std::recursive_mutex> lock(stateMutex_);
        if (!currentPage_) return;
        if (preVisitedPage_) currentPage_->prePageStTime = preVisitedPage_->pageStTime;
        if (auto c = context_) {
            const px::Value owner = c->findContextValueByKey("dim_event_owner");
            if (!owner.isNil()) currentPage_->owner = owner.stringValue();
            const px::Value type = c->findContextValueByKey("pageType");
            if (!type.isNil()) currentPage_->pageType = type.stringValue();
        }
        page = currentPage_->uploadDic();
        preVisitedPage_ = currentPage_;
    }
    trackerManager_->addPVLog(page);
}

void QXWalletTrackerImpl::didDismissViewController(const px::Value&) {}

void QXWalletTrackerImpl::deallocViewController(const px::Value& vc) { willDismissViewController(vc); }

void QXWalletTrackerImpl::willPushViewController(const px::ui::ViewControllerRef&) {
    if (!trackerManager_) return;
    auto click = QXWalletTrackerBaseEvent::create();
    click->eventId = "#gotoNext";
    click->pageId = pageIdForEvent("gotoNext");
    trackerManager_->addClickLog(click->uploadContent(), false, false, false);
}

void QXWalletTrackerImpl::requestStart(const QXWalletHttpRequestRef& request) {
    if (!closed()) handleRequest(request, true);
}

void QXWalletTrackerImpl::requestFinished(const QXWalletHttpRequestRef& request) {
    if (!closed()) handleRequest(request, false);
}

void QXWalletTrackerImpl::requestFailed(const QXWalletHttpRequestRef& request) {
    if (!closed()) handleRequest(request, false);
}

void QXWalletTrackerImpl::triggerTrackerPoint() {
    std::weak_ptr<QXWalletTrackerImpl> weak = self<QXWalletTrackerImpl>();
    px::dispatch::performAfterDelay(weak, 1.0, [weak] {
        if (auto s = weak.lock(); s && s->trackerManager_) s->trackerManager_->triggerUploadData();
    });
}

void QXWalletTrackerImpl::enterTrackerPayEvent() {
    if (!trackerManager_) return;
    auto c = context();
    if (c && !c->findContextValueByKey("dim_page_order_no").isNil()) return;
    if (memoryHas("dim_page_trans_id")) return;
    trackerManager_->endActiveSession();
}

void QXWalletTrackerImpl::addEventByEventNameEventValues(const px::String&, const px::Value&) {}

void QXWalletTrackerImpl::addEventValueIntoEventDic(const px::Array& values, px::Dictionary& eventDic) {
    px::Array list = values;
    const px::Value earlier = eventDic["dim_event_value"];
    if (earlier.isString()) {
        const px::String text = earlier.string();
        px::Value parsed;
        if (!text.isEmpty())
            parsed = px::JSONSerialization::JSONObjectWithString(text, px::JSONSerialization::FragmentsAllowed);
        if (parsed.isArray())
            for (const auto& e : parsed.array()) list.addObject(e);
        else list.addObject(earlier);
    } else if (earlier.isArray()) {
        for (const auto& e : earlier.array()) list.addObject(e);
    }
    const px::String json = prettyJSON(px::Value(list));
    if (!json.isNil() && !json.isEmpty()) eventDic.set("dim_event_value", json);
}

px::Dictionary QXWalletTrackerImpl::dictionaryForConfig(const QXWalletTrackerConfig& rule,
                                                        const QXWalletTrackerConditionRef& condition,
                                                        const px::Value& capturedValue,
                                                        const px::rt::Invocation& aspect,
                                                        const px::Value& conditionObject) {
    // The keys of a click record, made once; a record has about eight entries.
    static const px::String kStTime("dim_event_st_time"), kName("dim_event_name"), kValue("dim_event_value"),
        kPageStTime("dim_event_page_st_time"), kOwner("dim_event_owner"), kLinkedWay("dim_event_linked_way");
    px::Dictionary d;
    d.reserve(6);  // the keys above, each set at most once
    d.set(kStTime, px::Value(nowMs()));
    px::Value name, value;
    if (condition && rule.hasConditions()) {
        if (!condition->eventId.isNil()) {
            name = condition->eventId;
        } else if (!condition->eventIdQuery.isNil()) {
            const px::Value target = conditionObject.isNil() ? px::Value(aspect.instance()) : conditionObject;
            try {
                const px::Value v = trackerrules::readKeyPath(target, condition->eventIdQuery);
                if (v.isString()) name = v;
            } catch (const px::Exception& e) {
                trackerrules::logException(e.reason());
            }
        } else if (!rule.eventId.isNil()) {
            name = rule.eventId;
        }
        if (!capturedValue.isNil()) value = capturedValue;
        else if (!condition->eventValue.isNil()) value = condition->eventValue;
        else if (!rule.eventValue.isNil()) value = rule.eventValue;
    } else {
        if (rule.eventId.isNil()) return {};
        name = rule.eventId;
        value = capturedValue.isNil() ? px::Value(rule.eventValue) : capturedValue;
    }
    if (!name.isNil()) d.set(kName, name);
    if (!value.isNil()) d.set(kValue, uploadable(value));
    {
        std::lock_guard<std::recursive_mutex> lock(stateMutex_);
        if (currentPage_ && !currentPage_->pageStTime.isNil()) d.set(kPageStTime, currentPage_->pageStTime);
        else if (tmpVistedPage_ && !tmpVistedPage_->pageStTime.isNil()) d.set(kPageStTime, tmpVistedPage_->pageStTime);
    }
    if (!name.isString() || name.string().isEmpty()) return {};
    const px::String eventName = name.string();
    if (d[kPageStTime].stringValue().isEmpty()) {
        const px::String id = nowMsText();
        d.set(kPageStTime, id);
        addSyntheticPage(id, withoutMarks(eventName));
    }
    const auto ctx = context();
    d.set(kOwner, contextOwner(ctx));
    if (!rule.readContextValues.isNil()) {
        px::Array list;
        bool missing = false;
        for (const auto& key : rule.readContextValues.array()) {
            const px::Value v = ctx ? ctx->findContextValueByKey(key.stringValue()) : px::Value();
            list.addObject(trackerrules::listValue(v, &missing));
        }
        if (missing && rule.cancelWhenKeyNull) return {};
        addEventValueIntoEventDic(list, d);
    }
    auto readList = [](const px::Value& target, const px::Value& paths) {
        px::Array list;
        for (const auto& path : paths.array()) {
            px::Value v;
            try {
                v = trackerrules::readKeyPath(target, path.stringValue());
            } catch (const px::Exception& e) {
                trackerrules::logException(e.reason());
            }
            list.addObject(trackerrules::listValue(v));
        }
        return list;
    };
    if (!conditionObject.isNil() && condition && !condition->readConditionObjectProperties.isNil())
        addEventValueIntoEventDic(readList(conditionObject, condition->readConditionObjectProperties), d);
    if (auto instance = aspect.instance(); instance && !rule.readInstanceProperties.isNil())
        addEventValueIntoEventDic(readList(px::Value(instance), rule.readInstanceProperties), d);
    // The network point is fixed once the device information has loaded.
    const px::String link = basicInfo_ ? basicInfo_->netPoint() : netPoint();
    if (!link.isNil()) d.set(kLinkedWay, link);
    static const px::String kQuitCashDesk("quitCashDesk"), kLbsTitleBack("lbsTitleBack");
    if (eventName == kQuitCashDesk) {
        if (trackerManager_) trackerManager_->endActiveSession();
        if (ctx) ctx->clearKeyAndValues();
    } else if (eventName == kLbsTitleBack) {
        std::weak_ptr<QXWalletTrackerImpl> weak = self<QXWalletTrackerImpl>();
        px::dispatch::Queue::main()->after(0.55, [weak] {
            auto s = weak.lock();
            if (!s) return;
            if (s->trackerManager_) s->trackerManager_->endActiveSession();
            if (auto c = s->context()) c->clearKeyAndValues();
        });
    }
    return d;
}

void QXWalletTrackerImpl::handleRequest(const QXWalletHttpRequestRef& request, bool isStart) {
    if (!request || !request->url() || !trackerManager_) return;
    const uint64_t key = static_cast<uint64_t>(request->url()->absoluteString().hash());
    const px::Value rule = findConfigForRequest(request, px::String());
    px::Dictionary finished;
    {
        std::lock_guard<std::recursive_mutex> lock(stateMutex_);
        auto found = requestDic_.find(key);
        QXWalletTrackerEventRef record = found == requestDic_.end() ? nullptr : found->second;
        if (!record && rule.isNil()) return;
        if (!record) record = QXWalletTrackerEvent::createByEventType(1, isStart);
        if (record->eventId.isNil()) record->eventId = rule["eventId"].string();
        if (record->eventValueQuery.isNil() && !rule["valueQuery"].isNil())
            record->eventValueQuery = rule["valueQuery"].string();
        if (found == requestDic_.end()) {
            record->requestPath = request->url()->path();
            requestDic_[key] = record;
        }
        record->updateContentByRequest(request, isStart);
        if (!record->finished()) return;
        if (currentPage_ && !currentPage_->pageStTime.isNil()) {
            record->pageId = currentPage_->pageStTime;
        } else if (tmpVistedPage_ && !tmpVistedPage_->pageStTime.isNil()) {
            record->pageId = tmpVistedPage_->pageStTime;
        } else {
            record->pageId = nowMsText();
            addSyntheticPage(record->pageId, withoutMarks(record->eventId));
        }
        record->updateContentByRequest(request, isStart);
        finished = record->uploadContent();
        requestDic_.erase(key);
    }
    trackerManager_->addRequestLog(finished);
}

}  // namespace qxw
