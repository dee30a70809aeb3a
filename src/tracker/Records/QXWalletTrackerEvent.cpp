#include "tracker/Records/QXWalletTrackerEvent.h"

#include <cstdlib>
#include <px/base/Exception.h>
#include <px/base/Json.h>
#include <px/rt/KeyValueCoding.h>

#include "tracker/Utils/QXWalletTrackerSupport.h"

namespace qxw {

using namespace trackersupport;

std::shared_ptr<QXWalletTrackerEvent> QXWalletTrackerEvent::createByEventType(unsigned long type, bool isStart) {
    auto e = std::shared_ptr<QXWalletTrackerEvent>(new QXWalletTrackerEvent());
    e->eventType = type;
    e->internalDictionary.set(isStart ? "dim_event_st_time" : "endTime", px::Value(nowMs()));
    return e;
}

void QXWalletTrackerEvent::updateContentByRequest(const QXWalletHttpRequestRef& request, bool isStart) {
    if (!request) return;
    updateContent(request->responseStatusCode(), request->responseData(), isStart);
}

void QXWalletTrackerEvent::updateContent(long status, const px::Data& body, bool isStart) {
    internalDictionary.set(isStart ? "dim_event_st_time" : "endTime", px::Value(nowMs()));
    if (!eventId.isNil()) internalDictionary.set("dim_event_name", eventId);
    const long long st = internalDictionary["dim_event_st_time"].integerValue();
    const long long et = internalDictionary["endTime"].integerValue();
    if (st >= 1 && et >= 1) internalDictionary.set("dim_event_dur", px::Value(std::llabs(et - st)));
    internalDictionary.set("dim_event_page_st_time", pageId.isNil() ? px::String::empty() : pageId);
    px::Value json;
    if (!body.isNil() && body.length() > 0)
        json = px::JSONSerialization::JSONObjectWithData(body, px::JSONSerialization::FragmentsAllowed);
    px::Array values;
    const px::Value ret = json.isDictionary() ? json["ret"] : px::Value();
    bool success = status == 200 && json.isDictionary();
    if (success && !ret.isNil()) {
        success = ret.isNumber() ? ret.integerValue() == 0 : ret.stringValue().integerValue() == 0;
    }
    values.addObject(px::String(success ? "success" : "failure"));
    if (json.isDictionary()) {
        if (!ret.isNil()) internalDictionary.set("dim_event_error", ret);
        else if (!json["err_no"].isNil()) internalDictionary.set("dim_event_error", json["err_no"]);
    }
    px::Value owner = memoryValue("dim_event_owner");
    internalDictionary.set("dim_event_owner", owner.isNil() ? px::Value(px::String::empty()) : owner);
    if (!eventValueQuery.isNil()) {
        px::Value v;
        try {
            if (!json.isNil()) v = px::rt::valueForKeyPath(json, eventValueQuery);
        } catch (const px::Exception&) {
            v = px::Value();
        }
        values.addObject(v.isNil() ? px::Value(px::String::empty()) : v);
    }
    const px::String link = netPoint();
    values.addObject(link);
    if (!link.isNil()) internalDictionary.set("dim_event_linked_way", link);
    if (!values.isEmpty()) {
        const px::String text = prettyJSON(px::Value(values));
        if (!text.isNil() && !text.isEmpty()) internalDictionary.set("dim_event_value", text);
    }
}

bool QXWalletTrackerEvent::finished() const { return internalDictionary.contains("dim_event_dur"); }

std::size_t QXWalletTrackerEvent::hash() const { return px::Value(internalDictionary).hash(); }

}  // namespace qxw
