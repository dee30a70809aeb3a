/*
 * Builds tracker events, guards their fields with one mutex and converts them to and from a
 * dictionary with short keys. The page factories go through makeTagged, while makeWithDic rebuilds
 * an event from what uploadContent produced, so the two must agree on keys and value forms. The
 * mutex is not recursive: code that holds it must not call an accessor or addEventValue on the
 * same event, or it deadlocks.
 */
#include "tracker/V2/QXWalletTrackerNewEvent.h"

#include <px/base/Format.h>
#include <px/base/Json.h>

#include "tracker/Utils/QXWalletTrackerSupport.h"

namespace qxw {

using namespace trackersupport;

// Construction and init are separate steps, so the virtual init runs on a complete object that a
// shared_ptr already owns.
std::shared_ptr<QXWalletTrackerNewEvent> QXWalletTrackerNewEvent::create() {
    auto e = std::shared_ptr<QXWalletTrackerNewEvent>(new QXWalletTrackerNewEvent());
    e->init();
    return e;
}

void QXWalletTrackerNewEvent::init() { eventTime_ = nowMsText(); }

// The fields are written without the lock because no other thread can hold the new event yet. When
// netPoint gives nil, the linked way stays nil and uploadContent leaves "lk" out.
std::shared_ptr<QXWalletTrackerNewEvent> QXWalletTrackerNewEvent::makeTagged(const px::String& name, const char* tag) {
    auto e = create();
    e->eventKey_ = name;
    e->eventTag_ = tag;
    const px::String link = netPoint();
    if (!link.isNil()) e->eventLinkedWay_ = link;
    return e;
}

std::shared_ptr<QXWalletTrackerNewEvent> QXWalletTrackerNewEvent::makeWithPageStartByPageName(const px::String& n) {
    return makeTagged(n, "in");
}
std::shared_ptr<QXWalletTrackerNewEvent> QXWalletTrackerNewEvent::makeWithPageBackByPageName(const px::String& n) {
    return makeTagged(n, "back");
}
std::shared_ptr<QXWalletTrackerNewEvent> QXWalletTrackerNewEvent::makeWithPageEndByPageName(const px::String& n) {
    return makeTagged(n, "out");
}
std::shared_ptr<QXWalletTrackerNewEvent> QXWalletTrackerNewEvent::makeWithPagePushByPageName(const px::String& n) {
    return makeTagged(n, "push");
}

std::shared_ptr<QXWalletTrackerNewEvent> QXWalletTrackerNewEvent::makeWithDic(const px::Dictionary& d) {
    auto e = create();
    if (d.contains("en")) e->eventKey_ = d["en"].string();
    // Without "et" the event keeps the creation time that init has just set.
    if (d.contains("et")) e->eventTime_ = d["et"].string();
    e->eventTag_ = d["eg"].string();
    e->eventLinkedWay_ = d["lk"].string();
    e->increId_ = d["nu"].integerValue();
    const px::Value ev = d["ev"];
    // uploadContent stores the values as JSON text, so text is parsed back first; a plain array is
    // accepted too. Text that does not hold an array adds nothing, because addEventValues ignores
    // it.
    if (ev.isString()) {
        const px::Value parsed = px::JSONSerialization::JSONObjectWithString(ev.string());
        e->addEventValues(parsed);
    } else if (ev.isArray()) {
        e->addEventValues(ev);
    }
    return e;
}

px::Dictionary QXWalletTrackerNewEvent::uploadContent() const {
    std::lock_guard<std::mutex> lock(mutex_);
    px::Dictionary d;
    // "en" and "et" are set even when nil, unlike the optional entries below.
    d.set("en", eventKey_.isNil() ? px::Value() : px::Value(eventKey_));
    d.set("et", eventTime_.isNil() ? px::Value() : px::Value(eventTime_));
    if (!eventTag_.isNil()) d.set("eg", eventTag_);
    if (!eventLinkedWay_.isNil()) d.set("lk", eventLinkedWay_);
    if (!eventValues_.isEmpty()) {
        const px::String text = prettyJSON(px::Value(eventValues_));
        if (!text.isNil()) d.set("ev", text);
    }
    // The number travels as text, so 12 becomes "12", and makeWithDic reads it back with
    // integerValue.
    d.set("nu", px::format("%ld", static_cast<long>(increId_)));
    return d;
}

// Values that are neither text nor numbers are dropped silently, which keeps the list to those two
// kinds.
void QXWalletTrackerNewEvent::addEventValue(const px::Value& v) {
    if (!v.isString() && !(v.isNumber())) return;
    std::lock_guard<std::mutex> lock(mutex_);
    eventValues_.addObject(v);
}

void QXWalletTrackerNewEvent::addEventValueWithIndex(const px::Value& v, std::size_t index) {
    if (!v.isString() && !v.isNumber()) return;
    std::lock_guard<std::mutex> lock(mutex_);
    // An index equal to the count appends; with two values, index 2 is accepted and index 3 is
    // ignored.
    if (index <= eventValues_.count()) eventValues_.insertObjectAtIndex(v, index);
}

void QXWalletTrackerNewEvent::addEventValues(const px::Value& values) {
    if (!values.isArray()) return;
    // addEventValue locks for each value, so the lock must not be taken around this loop.
    for (const auto& v : values.array()) addEventValue(v);
}

px::Array QXWalletTrackerNewEvent::eventValues() const {
    std::lock_guard<std::mutex> lock(mutex_);
    return eventValues_;
}

#define QXW_ACCESSOR(Type, get, set, member)           \
    Type QXWalletTrackerNewEvent::get() const {        \
        std::lock_guard<std::mutex> lock(mutex_);      \
        return member;                                 \
    }                                                  \
    void QXWalletTrackerNewEvent::set(const Type& v) { \
        std::lock_guard<std::mutex> lock(mutex_);      \
        member = v;                                    \
    }
QXW_ACCESSOR(px::String, eventKey, setEventKey, eventKey_)
QXW_ACCESSOR(px::String, eventTime, setEventTime, eventTime_)
QXW_ACCESSOR(px::String, eventTag, setEventTag, eventTag_)
QXW_ACCESSOR(px::String, eventLinkedWay, setEventLinkedWay, eventLinkedWay_)
#undef QXW_ACCESSOR

int64_t QXWalletTrackerNewEvent::increId() const {
    std::lock_guard<std::mutex> lock(mutex_);
    return increId_;
}

void QXWalletTrackerNewEvent::setIncreId(int64_t id) {
    std::lock_guard<std::mutex> lock(mutex_);
    increId_ = id;
}

}  // namespace qxw
