/*
 * Fills a request event in two calls, one when the request starts and one when it ends. The first
 * call only records a path and a time; the second yields the duration and appends the values in a
 * fixed order. A further call on a finished event would append them all again.
 */
#include "tracker/V2/QXWalletTrackerNewReqEvent.h"

#include <cstdlib>
#include <px/base/Exception.h>
#include <px/base/Format.h>
#include <px/base/Json.h>

#include "tracker/Rules/QXWalletTrackerRuleSupport.h"
#include "tracker/Utils/QXWalletTrackerSupport.h"

namespace qxw {

using namespace trackersupport;

std::shared_ptr<QXWalletTrackerNewReqEvent> QXWalletTrackerNewReqEvent::create() {
    auto e = std::shared_ptr<QXWalletTrackerNewReqEvent>(new QXWalletTrackerNewReqEvent());
    e->init();
    return e;
}

void QXWalletTrackerNewReqEvent::updateContentByRequestIsStartByConfig(const QXWalletHttpRequestRef& request,
                                                                       bool isStart, const px::Value& rule) {
    if (!request) return;
    // A request without a URL is still measured, with a nil path.
    updateContent(request->url() ? request->url()->path() : px::String(), request->responseStatusCode(),
                  request->responseData(), isStart, rule);
}

void QXWalletTrackerNewReqEvent::updateContent(const px::String& path, long status, const px::Data& body, bool isStart,
                                               const px::Value& rule) {
    // A key that is already set wins over the rule's "eventId".
    if (eventKey().isNil() && rule.isDictionary()) setEventKey(rule["eventId"].string());
    const int64_t now = nowMs();
    if (isStart) {
        startTime = now;
        startPath = path;
    } else {
        endTime = now;
        endPath = path;
    }
    // The absolute value keeps the duration positive if the clock is set back between the calls.
    // Times 1000 and 1250 give 250.
    if (startTime > 0 && endTime > 0) eventDur = std::llabs(endTime - startTime);
    // The start call leaves here, since endTime is still 0. An end within the same millisecond
    // leaves here too, with no values added and finished() still false.
    if (eventDur < 1) return;
    addEventValue(px::format("%d", static_cast<int>(status)));
    addEventValue(px::format("%lld", static_cast<long long>(eventDur)));
    px::Value answer;
    if (!body.isNil() && body.length() > 0)
        answer = px::JSONSerialization::JSONObjectWithData(body, px::JSONSerialization::FragmentsAllowed);
    if (answer.isDictionary()) {
        // "ret" takes precedence over "err_no". With neither, or with an answer that is no
        // dictionary, an empty text holds the place so that later values keep their position.
        if (answer.dictionary().contains("ret")) addEventValue(answer["ret"]);
        else if (answer.dictionary().contains("err_no")) addEventValue(answer["err_no"]);
        else addEventValue(px::String::empty());
    } else {
        addEventValue(px::String::empty());
    }
    if (rule["readContextValues"].isArray()) {
        for (const auto& key : rule["readContextValues"].array()) {
            const px::String k = key.stringValue();
            // A denied key sends an empty text instead of the stored value.
            px::Value v = trackerrules::isDeniedKey(k) ? px::Value(px::String::empty()) : memoryValue(k);
            addEventValue(trackerrules::listValue(v));
        }
    }
    if (!rule["valueQuery"].isNil()) {
        px::Value v;
        // A key path that throws, finds nothing or has no answer to read ends up as "0".
        try {
            if (!answer.isNil()) v = trackerrules::readKeyPath(answer, rule["valueQuery"].stringValue());
        } catch (const px::Exception&) {
            v = px::Value();
        }
        addEventValue(v.isNil() ? px::Value(px::String("0")) : v);
    }
    const px::String link = netPoint();
    if (!link.isNil()) setEventLinkedWay(link);
}

}  // namespace qxw
