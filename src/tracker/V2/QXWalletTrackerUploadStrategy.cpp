/*
 * Decides when tracker events are uploaded and which keys are sent at once or ignored. Rules come
 * from the saved answer or the defaults at start, and later from a fetched answer; each change
 * rebuilds the two repeating timers, whose ticks post a notification if the network fits. The
 * rules and timers are shared between threads under mutex_, while isUpdating_ keeps a second fetch
 * from starting during the first.
 */
#include "tracker/V2/QXWalletTrackerUploadStrategy.h"

#include <algorithm>
#include <px/base/Date.h>
#include <px/base/Json.h>
#include <px/base/Log.h>
#include <px/base/URL.h>
#include <px/dispatch/NotificationCenter.h>
#include <px/storage/UserDefaults.h>

#include "foundation/Utils/Network/QXWalletCheckNetwork.h"
#include "tracker/Utils/QXWalletTrackerSupport.h"

namespace qxw {

using namespace trackersupport;

namespace {
constexpr const char* kTrackerCfg = "trackerCfg";
constexpr const char* kTrackerStraTime = "trackerStraTime";
constexpr const char* kTrackerStrategyHost = "kTrackerStrategyHost";
constexpr const char* kStrategyPath = "callback?cmd=2201&callback=productReportStrategy";

// Keeps repeated calls of applyDefaults from piling up duplicates.
void appendAbsent(std::vector<px::String>& list, const char* key) {
    if (std::find(list.begin(), list.end(), px::String(key)) == list.end()) list.emplace_back(key);
}

// Entries that are not text are skipped, so an empty array gives an empty list and thereby clears
// the old keys.
std::vector<px::String> texts(const px::Value& v) {
    std::vector<px::String> out;
    for (const auto& e : v.array())
        if (e.isString()) out.push_back(e.string());
    return out;
}
}  // namespace

// Resets the intervals and the disabled flag but only adds to the key lists, so keys set earlier
// stay in them.
void QXWalletTrackerStrategyRules::applyDefaults(const px::String& channel) {
    wifiTriggerMinutes = 5;
    mobile3GTriggerMinutes = 10;
    for (const char* k : {"abandonPay", "schemePayEnter", "resultClickBtn"}) appendAbsent(immediatelyKeys, k);
    if (!(channel == px::String("walletapp")))
        for (const char* k : {"appActive", "appInit", "appEnterBg"}) appendAbsent(neverReportKeys, k);
    disabled = false;
}

// Entries that are absent or of the wrong type leave the current rule as it was. The result tells
// whether the answer was accepted, which updateStrategy uses to decide on saving it.
bool QXWalletTrackerStrategyRules::apply(const px::Value& answer, const px::String& channel) {
    const px::Value data = answer["data"];
    if (!data.isDictionary()) {
        applyDefaults(channel);
        return false;
    }
    if (data["now"].isArray()) immediatelyKeys = texts(data["now"]);
    if (data["never"].isArray()) neverReportKeys = texts(data["never"]);
    auto minutes = [](const px::Value& v, long& into) {
        if (!v.isString() || v.string().isEmpty()) return;
        const long long m = v.string().longLongValue();
        // The clamp bounds the interval before it is multiplied into seconds; "2000000" becomes
        // 1000000.
        into = static_cast<long>(std::clamp<long long>(m, -1000000, 1000000));
    };
    minutes(data["wifi"], wifiTriggerMinutes);
    minutes(data["3g"], mobile3GTriggerMinutes);
    if (data["disabled"].isNumber()) disabled = data["disabled"].boolValue();
    // The mobile interval must be positive. An answer with "wifi" as "20" and "3g" as "0" falls
    // back to 5 and 10 minutes and is refused, though key lists it carried have already replaced
    // the old ones.
    if (mobile3GTriggerMinutes > 0) return true;
    applyDefaults(channel);
    return false;
}

std::shared_ptr<QXWalletTrackerUploadStrategy> QXWalletTrackerUploadStrategy::create() {
    auto s = std::shared_ptr<QXWalletTrackerUploadStrategy>(new QXWalletTrackerUploadStrategy());
    s->init();
    return s;
}

// The timers repeat, so they are stopped here rather than left to fire for an object that is gone.
QXWalletTrackerUploadStrategy::~QXWalletTrackerUploadStrategy() {
    if (wifiTimer_) wifiTimer_->invalidate();
    if (mobileNetTimer_) mobileNetTimer_->invalidate();
}

void QXWalletTrackerUploadStrategy::init() {
    restoreConfigFromDefaults();
    basicInfo_ = QXWalletTrackerBaseInfoModel::create();
    basicInfo_->initInfo();
}

px::String QXWalletTrackerUploadStrategy::channel() {
    return px::storage::UserDefaults::standardUserDefaults()->stringForKey("QXWalletSDKChannelID");
}

void QXWalletTrackerUploadStrategy::restoreConfigFromDefaults() {
    // The saved value is the whole answer, so it passes through the same parser as a fresh one.
    const px::Value saved = px::storage::UserDefaults::standardUserDefaults()->dictionaryForKey(kTrackerCfg);
    if (saved.isDictionary()) parserStrategyConfig(saved);
    else useDefaultStrategy();
}

void QXWalletTrackerUploadStrategy::useDefaultStrategy() {
    {
        std::lock_guard<std::mutex> lock(mutex_);
        rules_.applyDefaults(channel());
    }
    // updateTimers locks mutex_ itself, so the scope above has to end first.
    updateTimers();
}

bool QXWalletTrackerUploadStrategy::parserStrategyConfig(const px::Value& answer) {
    bool accepted;
    {
        std::lock_guard<std::mutex> lock(mutex_);
        accepted = rules_.apply(answer, channel());
    }
    updateTimers();
    return accepted;
}

void QXWalletTrackerUploadStrategy::tryToUpdateStrategy(bool) {
    const auto last = px::storage::UserDefaults::standardUserDefaults()->objectForKey(kTrackerStraTime).date();
    // The date is saved only with an accepted answer, so a failed or refused fetch is tried again
    // on the next call. After an accepted one, 86400 seconds, one day, must pass.
    if (!last || -last->timeIntervalSinceNow() > 86400.0) updateStrategy();
}

px::String QXWalletTrackerUploadStrategy::strategyURL() const {
    px::String base =
        httpsURLText(px::storage::UserDefaults::standardUserDefaults()->objectForKey(kTrackerStrategyHost));
    if (base.isNil()) base = payServiceRoot() + kStrategyPath;
    // The agent is one query value: everything but unreserved characters and the agent's own
    // punctuation is escaped, so a plain agent reads the same.
    static const px::CharacterSet allowed =
        px::CharacterSet::alphanumerics().united(px::CharacterSet::fromString("-._~,()!*'@:/"));
    const px::String ua = basicInfo_ ? basicInfo_->ua : px::String();
    const px::String encoded = px::percentEncode(ua.isNil() ? px::String::empty() : ua, allowed);
    // The agent is joined with "&", so a base taken from the user defaults needs a query part of
    // its own, as the built-in path has.
    return base + "&ua=" + encoded;
}

// Gives a nil value unless the status is 200 and the body is a JSON dictionary.
px::Value QXWalletTrackerUploadStrategy::parseAnswer(long status, const px::Data& body) {
    if (status != 200 || body.isNil() || body.length() == 0) return px::Value();
    const px::Value v = px::JSONSerialization::JSONObjectWithData(body);
    return v.isDictionary() ? v : px::Value();
}

void QXWalletTrackerUploadStrategy::updateStrategy() {
    // exchange tests and sets the flag in one step, so of two simultaneous callers only one sends.
    // Each path of the callback that still finds the object must clear the flag, or no later
    // update would start.
    if (isUpdating_.exchange(true)) return;
    std::weak_ptr<QXWalletTrackerUploadStrategy> weak = self<QXWalletTrackerUploadStrategy>();
    sendForm(strategyURL(), {}, [weak](long status, const px::Data& body, const px::ErrorRef& error) {
        auto s = weak.lock();
        if (!s) return;
        if (error) {
            px::log::warning("update strategy failed");
            s->isUpdating_ = false;
            return;
        }
        const px::Value answer = parseAnswer(status, body);
        if (answer.isDictionary()) {
            // Parsing already puts the rules into effect; only an accepted answer is saved for the
            // next start, together with its date.
            if (s->parserStrategyConfig(answer)) {
                auto ud = px::storage::UserDefaults::standardUserDefaults();
                ud->setObjectForKey(px::Value(px::Date::now()), kTrackerStraTime);
                ud->setObjectForKey(answer, kTrackerCfg);
                ud->synchronize();
            }
            px::log::info("update strategy success");
        }
        s->isUpdating_ = false;
    });
}

void QXWalletTrackerUploadStrategy::tick(bool wifi) {
    if (isClosedTracker()) return;
    if (wifi) {
        if (!QXWalletCheckNetwork::checkIsWifiNewWork()) return;
    } else {
        if (!QXWalletCheckNetwork::checkNetWorkIsOk()) return;
        // A new model is made for each mobile tick so that the connection type is judged from
        // current network information.
        auto info = QXWalletTrackerBaseInfoModel::create();
        info->netWork = px::device::TelephonyNetworkInfo::create();
        if (!info->isFastCellNetWork()) return;
    }
    px::dispatch::NotificationCenter::defaultCenter()->postNotification(kTrackerTriggerNotification);
}

// Replaces both timers after a rule change. The old ones are moved out under the lock but
// invalidated after it is released, and the new ones are scheduled without it too. An interval of
// 5 gives a timer of 300 seconds; zero or a negative number gives none.
void QXWalletTrackerUploadStrategy::updateTimers() {
    long wifi, mobile;
    px::dispatch::TimerRef oldWifi, oldMobile;
    {
        std::lock_guard<std::mutex> lock(mutex_);
        wifi = rules_.wifiTriggerMinutes;
        mobile = rules_.mobile3GTriggerMinutes;
        oldWifi = std::move(wifiTimer_);
        oldMobile = std::move(mobileNetTimer_);
    }
    if (oldWifi) oldWifi->invalidate();
    if (oldMobile) oldMobile->invalidate();
    // The timers hold a weak reference, so they do not keep the strategy alive and its destructor
    // can run.
    std::weak_ptr<QXWalletTrackerUploadStrategy> weak = self<QXWalletTrackerUploadStrategy>();
    px::dispatch::TimerRef w, m;
    if (wifi > 0)
        w = px::dispatch::Timer::scheduled(wifi * 60.0, true, weak, [weak](const px::dispatch::TimerRef&) {
            if (auto s = weak.lock()) s->tick(true);
        });
    if (mobile > 0)
        m = px::dispatch::Timer::scheduled(mobile * 60.0, true, weak, [weak](const px::dispatch::TimerRef&) {
            if (auto s = weak.lock()) s->tick(false);
        });
    std::lock_guard<std::mutex> lock(mutex_);
    wifiTimer_ = w;
    mobileNetTimer_ = m;
}

bool QXWalletTrackerUploadStrategy::shouldUploadImmediatelyByEventKey(const px::String& key) const {
    if (key.isNil()) return false;
    std::lock_guard<std::mutex> lock(mutex_);
    // A negative wifi interval means that every key except nil is uploaded at once, whatever the
    // list says; zero merely leaves out the wifi timer.
    if (rules_.wifiTriggerMinutes < 0) return true;
    return std::find(rules_.immediatelyKeys.begin(), rules_.immediatelyKeys.end(), key) != rules_.immediatelyKeys.end();
}

bool QXWalletTrackerUploadStrategy::shouldIgnoreEventKey(const px::String& key) const {
    if (key.isNil()) return false;
    std::lock_guard<std::mutex> lock(mutex_);
    return std::find(rules_.neverReportKeys.begin(), rules_.neverReportKeys.end(), key) != rules_.neverReportKeys.end();
}

// Returns a copy, so the caller can read it without the lock but does not see later changes.
QXWalletTrackerStrategyRules QXWalletTrackerUploadStrategy::rules() const {
    std::lock_guard<std::mutex> lock(mutex_);
    return rules_;
}

}  // namespace qxw
