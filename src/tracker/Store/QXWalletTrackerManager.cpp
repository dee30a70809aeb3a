#include "tracker/Store/QXWalletTrackerManager.h"

#include <algorithm>
#include <px/base/Date.h>
#include <px/base/Log.h>
#include <px/dispatch/NotificationCenter.h>
#include <px/dispatch/Queue.h>
#include <px/storage/FileManager.h>
#include <px/storage/UserDefaults.h>
#include <px/ui/ApplicationServices.h>

#include "foundation/Utils/Network/QXWalletCheckNetwork.h"
#include "security/Utils/SystemInfo/QXWalletSHA1MD5.h"
#include "tracker/Utils/QXWalletTrackerBaseInfoModel.h"
#include "tracker/Utils/QXWalletTrackerSupport.h"

namespace qxw {

using namespace trackersupport;

namespace {
constexpr const char* kLastUploadStatTime = "kLastUploadStatTime";
constexpr const char* kLastContentMD5 = "kLastContentMD5";
constexpr const char* kSdkTracker = "sdk_tracker";
constexpr const char* kTrackerHost = "kTrackerHost";
constexpr const char* kTrackerDebugHost = "kTrackerDebugHost";
constexpr const char* kSignSaltSetting = "statSignSalt";

std::shared_ptr<px::storage::UserDefaults> defaults() { return px::storage::UserDefaults::standardUserDefaults(); }

px::Array toArray(const std::vector<px::Dictionary>& list) {
    px::Array a;
    for (const auto& d : list) a.addObject(px::Value(d));
    return a;
}
}  // namespace

std::shared_ptr<QXWalletTrackerManager> QXWalletTrackerManager::create() {
    auto m = std::shared_ptr<QXWalletTrackerManager>(new QXWalletTrackerManager());
    m->init();
    return m;
}

QXWalletTrackerManager::~QXWalletTrackerManager() {
    if (trackerTimer_) trackerTimer_->invalidate();
}

void QXWalletTrackerManager::init() {
    std::weak_ptr<QXWalletTrackerManager> weak = self<QXWalletTrackerManager>();
    trackerTimer_ = px::dispatch::Timer::scheduled(kQXWalletTrackerUploadInterval, true, weak,
                                                   [weak](const px::dispatch::TimerRef&) {
                                                       if (auto s = weak.lock()) s->timerTriggerUpload();
                                                   });
    auto center = px::dispatch::NotificationCenter::defaultCenter();
    std::weak_ptr<px::Object> observer = weak;
    center->addObserver(observer, px::ui::ApplicationDidFinishLaunchingNotification, nullptr,
                        [weak](const px::dispatch::Notification&) {
                            if (auto s = weak.lock()) s->justLaunched_ = true;
                        });
    center->addObserver(observer, px::ui::ApplicationDidEnterBackgroundNotification, nullptr,
                        [weak](const px::dispatch::Notification&) {
                            auto s = weak.lock();
                            if (!s || s->stopWriting_) return;
                            if (!s->fileIsFull()) s->writeNow();
                            s->stopWriting_ = true;
                        });
    center->addObserver(observer, px::ui::ApplicationDidBecomeActiveNotification, nullptr,
                        [weak](const px::dispatch::Notification&) {
                            auto s = weak.lock();
                            if (!s) return;
                            s->stopWriting_ = false;
                            if (s->justLaunched_.exchange(false)) return;
                            s->syncMemeDataToFile();
                        });
    fileCache_ = QXWalletFileCache::createWithName(kQXWalletTrackerStatCacheName);
    fileCache_->setMaxFileCount(1);
    fileSize_ = fileSizeAtPath(fileCache_->cachedFilePathForNameWithExt(kQXWalletTrackerStatFileName, px::String()));
    loadUploadUrlFromSettings();
}

void QXWalletTrackerManager::loadUploadUrlFromSettings() {
    registerSettingsDefaults();
    const px::String host = httpsURLText(defaults()->objectForKey(kTrackerHost));
    if (!host.isNil()) setUploadUrl(host);
}

px::String QXWalletTrackerManager::uploadUrl() const {
    std::lock_guard<std::mutex> lock(urlMutex_);
    return uploadUrl_;
}

void QXWalletTrackerManager::setUploadUrl(const px::String& url) {
    std::lock_guard<std::mutex> lock(urlMutex_);
    uploadUrl_ = url;
}

bool QXWalletTrackerManager::isClosedTracker() const { return defaults()->boolForKey(kSdkTracker); }

void QXWalletTrackerManager::parserMobileTestData(const px::Dictionary& data) {
    const px::Value inner = data["data"];
    if (inner.isDictionary() && inner["sdk_tracker"] == px::Value(px::String("tracker_flag")))
        defaults()->setBoolForKey(true, kSdkTracker);
    else defaults()->removeObjectForKey(kSdkTracker);
    defaults()->synchronize();
}

void QXWalletTrackerManager::restoreMobileTestData() {
    defaults()->setBoolForKey(false, kSdkTracker);
    defaults()->synchronize();
}

px::String QXWalletTrackerManager::signSalt() const { return setting(kSignSaltSetting); }

std::vector<QXWalletTrackerSessionRef> QXWalletTrackerManager::sessions() const {
    std::lock_guard<std::mutex> lock(sessionsMutex_);
    return sessionArray_;
}

std::vector<px::Dictionary> QXWalletTrackerManager::events() const {
    std::lock_guard<std::mutex> lock(eventsMutex_);
    return eventsArray_;
}

void QXWalletTrackerManager::loadWhenCold() {
    if (firstReading_ || !cold_.load(std::memory_order_acquire)) return;
    bool empty;
    {
        std::scoped_lock lock(sessionsMutex_, eventsMutex_);
        empty = sessionArray_.empty() && eventsArray_.empty();
    }
    if (empty) syncFileDataToMem();
    else cold_ = false;
}

void QXWalletTrackerManager::addClickLog(const px::Dictionary& event, bool isUnique, bool isRelervant, bool isRealTime,
                                         bool needSyncToFile) {
    if (event.isEmpty()) return;
    loadWhenCold();
    const std::size_t size = approximateSize(event);
    if (isUnique || isRelervant) {
        std::lock_guard<std::mutex> lock(eventsMutex_);
        const px::String name = event["dim_event_name"].stringValue();
        const px::String page = event["dim_event_page_st_time"].stringValue();
        auto same = std::find_if(eventsArray_.begin(), eventsArray_.end(), [&](const px::Dictionary& e) {
            return e["dim_event_name"].stringValue() == name && e["dim_event_page_st_time"].stringValue() == page;
        });
        if (same != eventsArray_.end()) {
            if (isUnique) return;
            eventsBytes_ -= std::min(eventsBytes_, approximateSize(*same));
            eventsArray_.erase(same);
        }
    }
    if (needSyncToFile && fileIsFull()) {
        if (!firstReading_) triggerUploadData();
        return;
    }
    {
        std::lock_guard<std::mutex> lock(eventsMutex_);
        if (eventsBytes_ + size > kQXWalletTrackerLoadLimit) {
            px::log::warning("tracker: event list full, record dropped");
            return;
        }
        eventsArray_.push_back(event);
        eventsBytes_ += size;
    }
    if (needSyncToFile) syncMemeDataToFile();
    if (isRealTime) triggerRealTimeUploadData(sessions(), events());
}

void QXWalletTrackerManager::addPVLog(const px::Dictionary& page) {
    loadWhenCold();
    if (fileIsFull()) {
        if (!firstReading_) triggerUploadData();
        return;
    }
    const px::String name = page["dim_page_name"].string();
    if (page["dim_page_st_time"].isNil() || name.isNil() || name.isEmpty()) return;
    addPVLog(page, true);
}

void QXWalletTrackerManager::addPVLog(const px::Dictionary& page, bool needSyncToFile) {
    const std::size_t size = approximateSize(px::Value(page));
    QXWalletTrackerSessionRef session = activeSession();
    bool fresh = false;
    if (!session || (session->hasTimeOut() && hasFinishPay())) {
        session = QXWalletTrackerSession::create();
        fresh = true;
    }
    {
        std::lock_guard<std::mutex> lock(sessionsMutex_);
        if (sessionsBytes_ + size + (fresh ? 64 : 0) > kQXWalletTrackerLoadLimit) {
            px::log::warning("tracker: session list full, page dropped");
            return;
        }
        if (fresh) sessionArray_.push_back(session);
        sessionsBytes_ += size + (fresh ? 64 : 0);
    }
    session->addPVStatData(page);
    if (needSyncToFile) syncMemeDataToFile();
}

void QXWalletTrackerManager::addRequestLog(const px::Dictionary& request) {
    if (request.isEmpty()) return;
    loadWhenCold();
    if (fileIsFull()) {
        if (!firstReading_) triggerUploadData();
        return;
    }
    const std::size_t size = approximateSize(px::Value(request));
    {
        std::lock_guard<std::mutex> lock(eventsMutex_);
        const px::Value st = request["dim_event_st_time"];
        for (const auto& e : eventsArray_)
            if (e["dim_event_st_time"] == st) return;
        if (eventsBytes_ + size > kQXWalletTrackerLoadLimit) {
            px::log::warning("tracker: event list full, request record dropped");
            return;
        }
        eventsArray_.push_back(request);
        eventsBytes_ += size;
    }
    syncMemeDataToFile();
}

QXWalletTrackerSessionRef QXWalletTrackerManager::activeSession() const {
    std::lock_guard<std::mutex> lock(sessionsMutex_);
    for (const auto& s : sessionArray_)
        if (s->isActiveSession()) return s;
    return nullptr;
}

void QXWalletTrackerManager::endActiveSession() {
    if (auto s = activeSession()) s->endCurrentSession();
}

px::Value QXWalletTrackerManager::findPVLogByPageId(const px::Value& pageId) const {
    auto s = activeSession();
    return s ? s->findPVByPageId(pageId) : px::Value();
}

px::Value QXWalletTrackerManager::findPVLogByPageName(const px::String& name) const {
    auto s = activeSession();
    return s ? s->findPVByPageName(name) : px::Value();
}

px::Value QXWalletTrackerManager::lastActivePageMap() const {
    auto s = activeSession();
    return s ? s->findLastActivePageMap() : px::Value();
}

bool QXWalletTrackerManager::hasFinishPay() const { return !memoryHas("dim_page_trans_id"); }

px::Array QXWalletTrackerManager::sessionDictionaries(const std::vector<QXWalletTrackerSessionRef>& sessions) {
    px::Array a;
    for (const auto& s : sessions) a.addObject(px::Value(s->uploadDictionary()));
    return a;
}

px::Dictionary QXWalletTrackerManager::headerDic() const {
    auto info = QXWalletTrackerBaseInfoModel::create();
    info->initInfo();
    return px::Dictionary{{"head_cuid", info->cuid()},
                          {"head_linked_way", info->netPoint()},
                          {"head_operator", info->carrierCode},
                          {"head_ua", info->ua},
                          {"head_product_id", px::String(kQXWalletTrackerProductId)}};
}

px::String QXWalletTrackerManager::currentUploadContent(const px::Array& sessions, const px::Array& events) const {
    if (sessions.isEmpty() && events.isEmpty()) return px::String();
    px::Dictionary doc = headerDic();
    doc.set("session", px::Value(sessions));
    doc.set("events", px::Value(events));
    return encodeDocument(doc);
}

px::String QXWalletTrackerManager::hashContent(const px::Array& sessions, const px::Array& events) const {
    if (sessions.isEmpty() && events.isEmpty()) return px::String();
    const px::String text =
        encodeDocument(px::Dictionary{{"session", px::Value(sessions)}, {"events", px::Value(events)}});
    return text.isNil() ? px::String() : QXWalletSHA1MD5::md5(text);
}

bool QXWalletTrackerManager::needUploadTrackerData(bool fromFile, const px::Array& sessions, const px::Array& events) {
    if (!QXWalletCheckNetwork::checkNetWorkIsOk()) return false;
    const bool wifi = QXWalletCheckNetwork::checkIsWifiNewWork();
    if (fromFile) return wifi;
    if (!wifi) return false;
    if (sessions.isEmpty() && events.isEmpty()) return false;
    const px::String content = currentUploadContent(sessions, events);
    if (!content.isNil() && content.length() >= static_cast<px::Index>(kQXWalletTrackerWriteLimit)) return true;
    const auto last = defaults()->objectForKey(kLastUploadStatTime).date();
    if (last && std::abs(last->timeIntervalSinceNow()) < kQXWalletTrackerUploadSpacing) return false;
    const px::String lastHash = defaults()->stringForKey(kLastContentMD5);
    if (!lastHash.isNil() && lastHash == hashContent(sessions, events)) return false;
    return true;
}

bool QXWalletTrackerManager::triggerUploadData() {
    if (isClosedTracker()) return false;
    if (uploading_.exchange(true)) return false;
    return triggerUploadData(false, sessions(), events());
}

bool QXWalletTrackerManager::triggerUploadData(bool fromFile, const std::vector<QXWalletTrackerSessionRef>& sessions,
                                               const std::vector<px::Dictionary>& events) {
    if (!needUploadTrackerData(fromFile, sessionDictionaries(sessions), toArray(events))) {
        if (fromFile) syncMemeDataToFileWithSizeCondition(true, false);
        uploading_ = false;
        runPending();
        return false;
    }
    send(fromFile, false, sessions, events);
    return true;
}

void QXWalletTrackerManager::triggerRealTimeUploadData(const std::vector<QXWalletTrackerSessionRef>& sessions,
                                                       const std::vector<px::Dictionary>& events) {
    // One upload at a time: a real-time send during another waits for it and then goes out.
    if (uploading_.exchange(true)) {
        pendingRealTime_ = true;
        return;
    }
    send(false, true, sessions, events);
}

void QXWalletTrackerManager::send(bool fromFile, bool realTime, const std::vector<QXWalletTrackerSessionRef>& sessions,
                                  const std::vector<px::Dictionary>& events) {
    auto sent = std::make_shared<Sent>();
    px::Array sessionDicts;
    for (const auto& s : sessions) {
        px::Dictionary d = s->uploadDictionary();
        sent->sessions.emplace_back(s, d);
        sessionDicts.addObject(px::Value(d));
    }
    sent->events = toArray(events);
    const px::String content = currentUploadContent(sessionDicts, sent->events);
    if (content.isNil()) {
        uploading_ = false;
        runPending();
        return;
    }
    sent->hash = hashContent(sessionDicts, sent->events);
    const std::vector<std::pair<px::String, px::String>> fields{{"payload", content},
                                                                {"sign", signText(content, signSalt())}};
    px::String url = uploadUrl();
    if (url.isNil() || url.isEmpty()) url = payServiceRoot() + "mobile_stat";
    if (isDeveloperBuild()) {
        const px::String debug = httpsURLText(defaults()->objectForKey(kTrackerDebugHost));
        if (!debug.isNil())
            sendForm(debug, fields,
                     [](long, const px::Data&, const px::ErrorRef&) { px::log::info("debug upload finish"); });
    }
    std::weak_ptr<QXWalletTrackerManager> weak = self<QXWalletTrackerManager>();
    sendForm(url, fields, [weak, fromFile, realTime, sent](long status, const px::Data&, const px::ErrorRef& error) {
        if (auto s = weak.lock()) s->finishUpload(fromFile, realTime, sent, status, error);
    });
}

void QXWalletTrackerManager::finishUpload(bool fromFile, bool realTime, const std::shared_ptr<Sent>& sent, long status,
                                          const px::ErrorRef& error) {
    if (error || status == 0) {
        px::log::warning("upload stat error :%@", error ? error->description() : px::String("no answer"));
        if (fromFile && !realTime) syncMemeDataToFileWithSizeCondition(true, false);
    } else if (status < 200 || status >= 300) {
        // Not delivered: everything stays for the next upload.
        px::log::warning("upload stat refused: HTTP %ld", status);
        if (fromFile && !realTime) syncMemeDataToFileWithSizeCondition(true, false);
    } else {
        px::log::info("##upload finished");
        defaults()->setObjectForKey(px::Value(px::Date::now()), kLastUploadStatTime);
        defaults()->setObjectForKey(sent->hash, kLastContentMD5);
        defaults()->synchronize();
        long sessionsGone = 0, eventsGone = 0;
        {
            std::lock_guard<std::mutex> lock(sessionsMutex_);
            for (const auto& [session, snapshot] : sent->sessions) {
                if (!session->forgetDelivered(snapshot)) continue;
                auto it = std::find(sessionArray_.begin(), sessionArray_.end(), session);
                if (it != sessionArray_.end()) {
                    sessionArray_.erase(it);
                    ++sessionsGone;
                }
            }
            sessionsBytes_ = 0;
            for (const auto& s : sessionArray_)
                sessionsBytes_ += approximateSize(px::Value(s->uploadDictionary())) + 64;
        }
        {
            std::lock_guard<std::mutex> lock(eventsMutex_);
            for (const auto& e : sent->events) {
                auto it = std::find(eventsArray_.begin(), eventsArray_.end(), e.dictionary());
                if (it != eventsArray_.end()) {
                    eventsArray_.erase(it);
                    ++eventsGone;
                }
            }
            eventsBytes_ = 0;
            for (const auto& e : eventsArray_) eventsBytes_ += approximateSize(px::Value(e));
        }
        {
            std::scoped_lock lock(sessionsMutex_, eventsMutex_);
            if (sessionArray_.empty() && eventsArray_.empty()) cold_ = true;
        }
        deliveredEvents_ += eventsGone;
        deliveredSessions_ += sessionsGone;
        // The file loses the delivered records when the launch ends or the app leaves the
        // foreground (a crash before that may send them again).
        if (!stopWriting_) {
            writeScheduled_ = true;
            px::storage::writeBeforeLeaving(self<QXWalletTrackerManager>());
        }
    }
    uploading_ = false;
    runPending();
}

void QXWalletTrackerManager::runPending() {
    if (pendingRealTime_.exchange(false)) triggerRealTimeUploadData(sessions(), events());
}

void QXWalletTrackerManager::timerTriggerUpload() {
    if (hasFinishPay()) triggerUploadData();
}

void QXWalletTrackerManager::syncMemeDataToFileWithSizeCondition(bool sizeCondition, bool needUpload) {
    if (stopWriting_) return;
    if (sizeCondition && fileIsFull()) {
        if (needUpload && !firstReading_) triggerUploadData();
        return;
    }
    // Writes are coalesced: one write of the whole lists per turn of the main queue.
    // The records wait in memory (the truth for every read) until the launch ends or the app
    // leaves the foreground: a crash loses only analytics. Once the lists near the upload size the
    // file is written at the end of the turn, so that its size starts the upload.
    writeScheduled_ = true;
    if (nearUploadSize()) px::storage::writeAtEndOfTurn(self<QXWalletTrackerManager>());
    else px::storage::writeBeforeLeaving(self<QXWalletTrackerManager>());
}

bool QXWalletTrackerManager::nearUploadSize() const {
    std::scoped_lock lock(sessionsMutex_, eventsMutex_);
    return sessionsBytes_ + eventsBytes_ >= kQXWalletTrackerWriteLimit;
}

void QXWalletTrackerManager::writePending(bool finishing) {
    if (!writeScheduled_.exchange(false)) return;
    if (stopWriting_) return;
    writeNow();
    // The file cache writes on its own queue: the end of a launch waits for that write.
    if (finishing) fileCache_->ioQueue()->sync([] {});
}

void QXWalletTrackerManager::writeNow() {
    const px::String content = currentUploadContent(sessionDictionaries(sessions()), toArray(events()));
    const px::Data data = content.isNil() ? px::Data::empty() : px::Data::fromString(content.utf8());
    std::weak_ptr<QXWalletTrackerManager> weak = self<QXWalletTrackerManager>();
    fileCache_->writeFileToCacheWithFileDataFileNameExtWithFinshiedBlock(
        data, kQXWalletTrackerStatFileName, px::String(),
        [weak](bool success, const px::ErrorRef&, const px::String& path) {
            auto s = weak.lock();
            if (!s || !success) return;
            s->fileSize_ = fileSizeAtPath(path);
            if (s->fileSize_ >= kQXWalletTrackerWriteLimit) s->triggerUploadData();
        });
}

QXWalletTrackerStatFile QXWalletTrackerManager::parseStatFile(const px::Data& data, double now) {
    QXWalletTrackerStatFile out;
    const px::Value root = decodeDocument(data);
    if (!root.isDictionary()) return out;
    out.readable = true;
    auto young = [now](const px::Value& ms) {
        if (!ms.isNumber() && !ms.isString()) return false;
        return now - ms.doubleValue() / 1000.0 < kQXWalletTrackerRecordMaxAge;
    };
    for (const auto& s : root["session"].array())
        if (s.isDictionary() && young(s["dim_sess_st_time"])) out.sessions.push_back(s.dictionary());
    for (const auto& e : root["events"].array())
        if (e.isDictionary() && young(e["dim_event_st_time"])) out.events.push_back(e.dictionary());
    return out;
}

void QXWalletTrackerManager::syncFileDataToMem() {
    const px::String path = fileCache_->cachedFilePathForNameWithExt(kQXWalletTrackerStatFileName, px::String());
    if (!path.isNil() && fileSizeAtPath(path) >= kQXWalletTrackerLoadLimit) {
        fileCache_->removeSpecifiedFileForNameExt(kQXWalletTrackerStatFileName, px::String());
        fileSize_ = 0;
        return;
    }
    if (firstReading_.exchange(true)) return;
    // A write still waiting goes first, so the read sees what memory held.
    if (writeScheduled_.exchange(false)) writeNow();
    std::weak_ptr<QXWalletTrackerManager> weak = self<QXWalletTrackerManager>();
    fileCache_->readFileDataFromCacheForFileNameExtWithFinshiedBlock(
        kQXWalletTrackerStatFileName, px::String(), [weak](bool success, const px::Data& data, const px::ErrorRef&) {
            auto s = weak.lock();
            if (!s) return;
            if (!success) {
                s->firstReading_ = false;
                return;
            }
            const QXWalletTrackerStatFile file = parseStatFile(data, nowSeconds());
            if (!file.readable) {
                s->firstReading_ = false;
                return;
            }
            // What is in memory already (the file may have been written since the read was
            // asked for) is not taken twice.
            std::vector<QXWalletTrackerSessionRef> restored;
            {
                std::lock_guard<std::mutex> lock(s->sessionsMutex_);
                for (const auto& d : file.sessions) {
                    const px::Value id = d["dim_sess_id"];
                    if (std::any_of(s->sessionArray_.begin(), s->sessionArray_.end(),
                                    [&](const QXWalletTrackerSessionRef& m) {
                                        return m->uploadDictionary()["dim_sess_id"] == id;
                                    }))
                        continue;
                    const std::size_t size = approximateSize(px::Value(d)) + 64;
                    if (s->sessionsBytes_ + size > kQXWalletTrackerLoadLimit) break;
                    auto session = QXWalletTrackerSession::createWithDictionary(d);
                    s->sessionArray_.push_back(session);
                    s->sessionsBytes_ += size;
                    restored.push_back(session);
                }
            }
            std::vector<px::Dictionary> events;
            for (const auto& e : file.events) {
                const auto now = s->events();
                if (std::find(now.begin(), now.end(), e) != now.end()) continue;
                s->addClickLog(e, false, false, false, false);
                events.push_back(e);
            }
            if (!s->uploading_.exchange(true)) s->triggerUploadData(true, restored, events);
            s->firstReading_ = false;
        });
}

}  // namespace qxw
