#pragma once
#include <atomic>
#include <memory>
#include <mutex>
#include <vector>
#include <px/base/Data.h>
#include <px/base/Object.h>
#include <px/base/Value.h>
#include <px/dispatch/Timer.h>
#include <px/rt/ClassRegistry.h>

#include "tracker/Utils/QXWalletTrackerBaseInfoModel.h"

namespace qxw {

inline constexpr const char* kTrackerTriggerNotification = "kTrackerTriggerNotification";

// The rules an upload strategy holds.
struct QXWalletTrackerStrategyRules {
    std::vector<px::String> immediatelyKeys, neverReportKeys;
    long wifiTriggerMinutes = 0, mobile3GTriggerMinutes = 0;
    bool disabled = false;
    // The built-in rules, each key appended only when it is not there yet ("walletapp" drops
    // nothing).
    void applyDefaults(const px::String& channel);
    // Applies an answer; false when it is rejected (the defaults are then applied on top).
    bool apply(const px::Value& answer, const px::String& channel);
};

// Which second-generation keys to drop, which to send at once, and how often to send the
// rest on Wi-Fi and on fast mobile networks: from the strategy endpoint, kept in the user
// defaults and refreshed once a day. Its timers post kTrackerTriggerNotification.
class QXWalletTrackerUploadStrategy : public px::Object {
    PX_CLASS("QXWalletTrackerUploadStrategy")
    static std::shared_ptr<QXWalletTrackerUploadStrategy> create();
    ~QXWalletTrackerUploadStrategy() override;

    void restoreConfigFromDefaults();
    bool parserStrategyConfig(const px::Value& answer);
    void useDefaultStrategy();
    void tryToUpdateStrategy(bool force);
    void updateStrategy();
    void updateTimers();
    bool shouldUploadImmediatelyByEventKey(const px::String& key) const;
    bool shouldIgnoreEventKey(const px::String& key) const;
    bool isClosedTracker() const { return false; }
    // The answer of a strategy request as a dictionary (nil unless status 200 and a JSON object).
    static px::Value parseAnswer(long status, const px::Data& body);
    // The request's URL: the override or the built-in endpoint, then "&ua=" and the encoded agent.
    px::String strategyURL() const;

    QXWalletTrackerStrategyRules rules() const;
    bool isUpdating() const { return isUpdating_; }
    const px::dispatch::TimerRef& wifiTimer() const { return wifiTimer_; }
    const px::dispatch::TimerRef& mobileNetTimer() const { return mobileNetTimer_; }

protected:
    QXWalletTrackerUploadStrategy() = default;
    virtual void init();

private:
    static px::String channel();
    void tick(bool wifi);

    mutable std::mutex mutex_;
    QXWalletTrackerStrategyRules rules_;
    px::dispatch::TimerRef wifiTimer_, mobileNetTimer_;
    QXWalletTrackerBaseInfoModelRef basicInfo_;
    std::atomic<bool> isUpdating_{false};
};
using QXWalletTrackerUploadStrategyRef = std::shared_ptr<QXWalletTrackerUploadStrategy>;

}  // namespace qxw
