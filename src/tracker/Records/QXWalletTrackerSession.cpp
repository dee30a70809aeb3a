#include "tracker/Records/QXWalletTrackerSession.h"

#include <px/dispatch/NotificationCenter.h>
#include <px/ui/ApplicationServices.h>

#include "tracker/Utils/QXWalletTrackerSupport.h"

namespace qxw {

using namespace trackersupport;

std::shared_ptr<QXWalletTrackerSession> QXWalletTrackerSession::create() {
    auto s = std::shared_ptr<QXWalletTrackerSession>(new QXWalletTrackerSession());
    const long long now = nowMs();
    s->internalDictionary_.set("dim_sess_id", px::Value(now));
    s->internalDictionary_.set("dim_sess_st_time", px::Value(now));
    s->observeApplication();
    return s;
}

std::shared_ptr<QXWalletTrackerSession> QXWalletTrackerSession::createWithDictionary(const px::Dictionary& d) {
    auto s = std::shared_ptr<QXWalletTrackerSession>(new QXWalletTrackerSession());
    s->internalDictionary_ = d;
    return s;
}

QXWalletTrackerSession::~QXWalletTrackerSession() = default;

void QXWalletTrackerSession::observeApplication() {
    auto center = px::dispatch::NotificationCenter::defaultCenter();
    std::weak_ptr<px::Object> weak = weak_from_this();
    auto self = [weak] { return std::static_pointer_cast<QXWalletTrackerSession>(weak.lock()); };
    center->addObserver(weak, px::ui::ApplicationDidEnterBackgroundNotification, nullptr,
                        [self](const px::dispatch::Notification&) {
                            if (auto s = self()) s->setShouldCalTimeout(true);
                        });
    center->addObserver(weak, px::ui::ApplicationDidBecomeActiveNotification, nullptr,
                        [self](const px::dispatch::Notification&) {
                            if (auto s = self()) s->hasTimeOut();
                        });
    center->addObserver(weak, px::ui::ApplicationDidFinishLaunchingNotification, nullptr,
                        [self](const px::dispatch::Notification&) {
                            if (auto s = self()) {
                                s->setShouldCalTimeout(true);
                                s->hasTimeOut();
                            }
                        });
}

bool QXWalletTrackerSession::shouldCalTimeout() const {
    std::lock_guard<std::recursive_mutex> lock(mutex_);
    return shouldCalTimeout_;
}

void QXWalletTrackerSession::setShouldCalTimeout(bool on) {
    std::lock_guard<std::recursive_mutex> lock(mutex_);
    shouldCalTimeout_ = on;
}

bool QXWalletTrackerSession::isActiveSession() const {
    std::lock_guard<std::recursive_mutex> lock(mutex_);
    return !internalDictionary_.contains("dim_sess_end_time");
}

bool QXWalletTrackerSession::hasTimeOut() {
    std::lock_guard<std::recursive_mutex> lock(mutex_);
    const px::Value start = internalDictionary_["dim_sess_st_time"];
    if (start.isNil()) {
        shouldCalTimeout_ = false;
        return false;
    }
    if (!shouldCalTimeout_) return false;
    if (nowSeconds() - start.doubleValue() / 1000.0 > 30.0) {
        endCurrentSession();
        return true;
    }
    shouldCalTimeout_ = false;
    return false;
}

void QXWalletTrackerSession::endCurrentSession() {
    std::lock_guard<std::recursive_mutex> lock(mutex_);
    internalDictionary_.set("dim_sess_end_time", px::Value(nowMs()));
}

void QXWalletTrackerSession::addPVStatData(const px::Dictionary& page) {
    std::lock_guard<std::recursive_mutex> lock(mutex_);
    px::Array list = internalDictionary_["dim_sess_pv"].array();
    const px::Value st = page["dim_page_st_time"];
    px::Array kept;
    for (const auto& entry : list) {
        if (entry["dim_page_st_time"] == st) continue;
        kept.addObject(entry);
    }
    kept.addObject(px::Value(page));
    internalDictionary_.set("dim_sess_pv", px::Value(kept));
}

px::Value QXWalletTrackerSession::findPVByPageName(const px::String& name) const {
    std::lock_guard<std::recursive_mutex> lock(mutex_);
    const px::Array list = internalDictionary_["dim_sess_pv"].array();
    for (std::size_t i = list.count(); i-- > 0;) {
        const px::Value& e = list[i];
        if (e["dim_page_name"].string() == name && !name.isNil() && e["dim_page_end_time"].isNil()) return e;
    }
    return px::Value();
}

px::Value QXWalletTrackerSession::findPVByPageId(const px::Value& pageId) const {
    std::lock_guard<std::recursive_mutex> lock(mutex_);
    const px::Array list = internalDictionary_["dim_sess_pv"].array();
    for (std::size_t i = list.count(); i-- > 0;) {
        const px::Value& e = list[i];
        if (e["dim_page_st_time"] == pageId && e["dim_page_end_time"].isNil()) return e;
    }
    return px::Value();
}

px::Value QXWalletTrackerSession::findLastActivePageMap() const {
    std::lock_guard<std::recursive_mutex> lock(mutex_);
    const px::Array list = internalDictionary_["dim_sess_pv"].array();
    for (std::size_t i = list.count(); i-- > 0;) {
        if (list[i]["dim_page_end_time"].isNil()) return list[i];
    }
    return px::Value();
}

px::Dictionary QXWalletTrackerSession::uploadDictionary() const {
    std::lock_guard<std::recursive_mutex> lock(mutex_);
    return internalDictionary_;
}

bool QXWalletTrackerSession::forgetDelivered(const px::Dictionary& sent) {
    std::lock_guard<std::recursive_mutex> lock(mutex_);
    if (internalDictionary_ == sent) return true;
    const px::Array sentPages = sent["dim_sess_pv"].array();
    px::Array kept;
    for (const auto& entry : internalDictionary_["dim_sess_pv"].array()) {
        if (!sentPages.containsObject(entry)) kept.addObject(entry);
    }
    internalDictionary_.set("dim_sess_pv", px::Value(kept));
    return false;
}

}  // namespace qxw
