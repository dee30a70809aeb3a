/*
 * Keeps tracker events in memory, mirrors them to one cache file and uploads them as a signed
 * form. An added event passes the strategy's filter, joins the list, schedules a file write and
 * may start an upload; events leave the list after a delivered answer. The file is read back when
 * an event arrives while the list is empty. The atomic uploading_ allows one upload at a time, and
 * each path that ends one has to clear it. eventsMutex_ guards the list and its byte count,
 * stateMutex_ the address, context and last text; neither may be taken twice by one thread.
 */
#include "tracker/V2/QXWalletTrackerManagerV2.h"

#include <algorithm>
#include <px/base/Json.h>
#include <px/base/Log.h>
#include <px/dispatch/NotificationCenter.h>
#include <px/dispatch/Queue.h>
#include <px/storage/UserDefaults.h>

#include "tracker/Store/QXWalletTrackerManager.h"
#include "tracker/Utils/QXWalletTrackerBaseInfoModel.h"
#include "tracker/Utils/QXWalletTrackerSupport.h"

namespace qxw {

using namespace trackersupport;

namespace {
constexpr const char* kTrackerIncre = "TrackerIncre";
constexpr const char* kTrackerHost = "kTrackerHost";
constexpr const char* kTrackerUpSalt = "kTrackerUpSalt";
constexpr const char* kSignSaltSetting = "stat2SignSalt";
std::shared_ptr<px::storage::UserDefaults> defaults() { return px::storage::UserDefaults::standardUserDefaults(); }
}  // namespace

std::shared_ptr<QXWalletTrackerManagerV2> QXWalletTrackerManagerV2::create() {
    auto m = std::shared_ptr<QXWalletTrackerManagerV2>(new QXWalletTrackerManagerV2());
    // init() runs as a second step because it calls self(), which needs the object to be owned by
    // a shared_ptr already.
    m->init();
    return m;
}

QXWalletTrackerManagerV2::~QXWalletTrackerManagerV2() = default;

void QXWalletTrackerManagerV2::init() {
    std::weak_ptr<QXWalletTrackerManagerV2> weak = self<QXWalletTrackerManagerV2>();
    px::dispatch::NotificationCenter::defaultCenter()->addObserver(std::weak_ptr<px::Object>(weak),
                                                                   kTrackerTriggerNotification, nullptr,
                                                                   [weak](const px::dispatch::Notification&) {
                                                                       if (auto s = weak.lock()) s->triggerUploadData();
                                                                   });
    fileCache_ = QXWalletFileCache::createWithName(kQXWalletTrackerStatCacheName);
    fileCache_->setMaxFileCount(1);
    // The size left by an earlier launch is taken over, so fileIsFull() is right before the first
    // write.
    fileSize_ = fileSizeAtPath(fileCache_->cachedFilePathForNameWithExt(kQXWalletTrackerStat2FileName, px::String()));
    loadUploadUrlFromSettings();
    strategy_ = QXWalletTrackerUploadStrategy::create();
    strategy_->tryToUpdateStrategy(false);
}

void QXWalletTrackerManagerV2::loadUploadUrlFromSettings() {
    // Must come before the reads below, so that they can see the defaults the settings bundle
    // supplies.
    registerSettingsDefaults();
    // Without an override the built-in endpoint is used, on the payment host configured when
    // the upload goes (see uploadUrl).
    setUploadUrl(httpsURLText(defaults()->objectForKey(kTrackerHost)));
    const px::String salt = defaults()->stringForKey(kTrackerUpSalt);
    // A non-empty user default wins; otherwise the value comes from the tracker's own settings.
    upSalt_ = (!salt.isNil() && !salt.isEmpty()) ? salt : setting(kSignSaltSetting);
}

px::String QXWalletTrackerManagerV2::uploadUrl() const {
    {
        std::lock_guard<std::mutex> lock(stateMutex_);
        if (!uploadUrl_.isNil() && !uploadUrl_.isEmpty()) return uploadUrl_;
    }
    // Reached with the lock released. The root already ends in a slash, so the path is appended
    // directly.
    return payServiceRoot() + "chanpin_stat";
}

void QXWalletTrackerManagerV2::setUploadUrl(const px::String& url) {
    std::lock_guard<std::mutex> lock(stateMutex_);
    uploadUrl_ = url;
}

void QXWalletTrackerManagerV2::setContext(const QXWalletTrackerContextRef& context) {
    std::lock_guard<std::mutex> lock(stateMutex_);
    // Held weakly, as headerDic() shows by locking it: the context's lifetime is its owner's
    // business.
    context_ = context;
}

px::String QXWalletTrackerManagerV2::curUpString() const {
    std::lock_guard<std::mutex> lock(stateMutex_);
    return curUpString_;
}

bool QXWalletTrackerManagerV2::isClosedTracker() const { return strategy_->isClosedTracker(); }

std::vector<QXWalletTrackerNewEventRef> QXWalletTrackerManagerV2::events() const {
    std::lock_guard<std::mutex> lock(eventsMutex_);
    return eventsArray_;
}

// Compares the file size last measured, not the events waiting in memory.
bool QXWalletTrackerManagerV2::fileIsFull() const { return fileSize_.load() >= kQXWalletTrackerWriteLimit; }

int64_t QXWalletTrackerManagerV2::generatAutoIncrentId() {
    // The lock covers reading, adding and storing, so two threads cannot get the same number. With
    // 41 stored, the call stores and returns 42.
    std::lock_guard<std::mutex> lock(counterMutex_);
    const int64_t next = defaults()->integerForKey(kTrackerIncre) + 1;
    defaults()->setIntegerForKey(next, kTrackerIncre);
    defaults()->synchronize();
    return next;
}

// Adds one event, in place of the last one if it has the same key and a flag asks for that.
// needSyncToFile is false for events read back from the file: they get no new number here and
// cause no write.
void QXWalletTrackerManagerV2::addEvent(const QXWalletTrackerNewEventRef& event, bool isUnique, bool isRelervant, bool,
                                        bool needSyncToFile) {
    if (!event) return;
    bool empty;
    {
        std::lock_guard<std::mutex> lock(eventsMutex_);
        empty = eventsArray_.empty();
    }
    // An empty list may mean that the file has not been loaded yet. The flag stays set while a
    // load runs, so the addEvent calls made by the load itself do not start another.
    if (empty && !firstReading_) syncFileDataToMem();
    strategy_->tryToUpdateStrategy(false);
    const px::String key = event->eventKey();
    if (strategy_->shouldIgnoreEventKey(key)) return;
    const std::size_t size = approximateSize(px::Value(event->uploadContent()));
    {
        std::lock_guard<std::mutex> lock(eventsMutex_);
        int64_t remembered = 0;
        // Only the last event is compared. After A, B a unique B replaces the old B and takes over
        // its number; after B, A it is appended.
        if ((isUnique || isRelervant) && !eventsArray_.empty() && eventsArray_.back()->eventKey() == key) {
            remembered = eventsArray_.back()->increId();
            // The subtraction is capped at the current total because the count is unsigned and
            // would wrap around below zero.
            eventsBytes_ -= std::min(eventsBytes_, approximateSize(px::Value(eventsArray_.back()->uploadContent())));
            eventsArray_.pop_back();
        }
        // A total exactly at the limit still fits; one byte more drops the new event.
        if (eventsBytes_ + size > kQXWalletTrackerLoadLimit) {
            px::log::warning("tracker: event list full, record dropped");
            return;
        }
        // Takes counterMutex_ while eventsMutex_ is held, so code holding counterMutex_ must not
        // ask for eventsMutex_.
        if (needSyncToFile) event->setIncreId(remembered >= 1 ? remembered : generatAutoIncrentId());
        eventsArray_.push_back(event);
        eventsBytes_ += size;
    }
    if (needSyncToFile) syncMemeDataToFile();
    if (strategy_->shouldUploadImmediatelyByEventKey(key)) {
        // While either of these memory values exists, an activation event does not start an
        // upload; it stays in the list for a later one.
        if (key == px::String("appActive") && (memoryHas("dim_page_trans_id") || memoryHas("dim_page_order_no")))
            return;
        // Has to run after the block above: sendAtOnce() calls events(), which locks eventsMutex_
        // again.
        sendAtOnce();
    }
}

void QXWalletTrackerManagerV2::sendAtOnce() {
    // One upload at a time: an at-once event during a running upload joins the next one.
    if (uploading_.exchange(true)) {
        pendingAtOnce_ = true;
        return;
    }
    triggerUploadDataByEvents(events());
}

px::Dictionary QXWalletTrackerManagerV2::headerDic() const {
    auto info = QXWalletTrackerBaseInfoModel::create();
    info->initInfo();
    px::Dictionary d{{"cu", info->cuid()}, {"op", info->carrierCode}, {"ua", info->ua}};
    std::shared_ptr<QXWalletTrackerContext> context;
    {
        std::lock_guard<std::mutex> lock(stateMutex_);
        // The weak reference becomes a strong one under the lock, and the lookup then runs without
        // it, so the context's code is never entered with stateMutex_ held.
        context = context_.lock();
    }
    if (context) {
        const px::Value owner = context->findContextValueByKey("dim_event_owner");
        if (!owner.isNil()) d.set("bs", owner);
    }
    return d;
}

px::String QXWalletTrackerManagerV2::uploadContentForEvents(
    const std::vector<QXWalletTrackerNewEventRef>& events) const {
    // Nil stands for "nothing to send"; the callers test for it.
    if (events.empty()) return px::String();
    px::Dictionary doc = headerDic();
    px::Array list;
    for (const auto& e : events) list.addObject(px::Value(e->uploadContent()));
    doc.set("array", px::Value(list));
    return encodeDocument(doc);
}

px::String QXWalletTrackerManagerV2::currentUploadContent() const { return uploadContentForEvents(events()); }

void QXWalletTrackerManagerV2::syncMemeDataToFileWithSizeCondition(bool sizeCondition, bool needUpload) {
    // With sizeCondition set, a full file is not written again; at most an upload is started, and
    // not while the file is still being loaded.
    if (sizeCondition && fileIsFull()) {
        if (needUpload && !firstReading_) triggerUploadData();
        return;
    }
    // The text an upload may go with is kept at once; the file write itself is coalesced.
    {
        // Built before the lock is taken, because headerDic() locks stateMutex_ itself and would
        // deadlock.
        const px::String content = currentUploadContent();
        std::lock_guard<std::mutex> lock(stateMutex_);
        curUpString_ = content;
    }
    // The records wait in memory (the truth for every read) until the launch ends or the app
    // leaves the foreground: a crash loses only analytics. Once the lists near the upload size the
    // file is written at the end of the turn, so that its size starts the upload.
    writeScheduled_ = true;
    if (nearUploadSize()) px::storage::writeAtEndOfTurn(self<QXWalletTrackerManagerV2>());
    else px::storage::writeBeforeLeaving(self<QXWalletTrackerManagerV2>());
}

bool QXWalletTrackerManagerV2::nearUploadSize() const {
    std::lock_guard<std::mutex> lock(eventsMutex_);
    // Uses the running estimate of the listed events, not the length of the encoded text.
    return eventsBytes_ >= kQXWalletTrackerWriteLimit;
}

void QXWalletTrackerManagerV2::writePending(bool finishing) {
    // The exchange lets several scheduled callbacks end in one write: the first clears the flag
    // and the others return.
    if (!writeScheduled_.exchange(false)) return;
    writeNow();
    // The file cache writes on its own queue: the end of a launch waits for that write.
    if (finishing) fileCache_->ioQueue()->sync([] {});
}

void QXWalletTrackerManagerV2::writeNow() {
    const px::String content = currentUploadContent();
    {
        std::lock_guard<std::mutex> lock(stateMutex_);
        curUpString_ = content;
    }
    // With no events left the content is nil and an empty file is written, which removes delivered
    // events from the disk.
    const px::Data data = content.isNil() ? px::Data::empty() : px::Data::fromString(content.utf8());
    std::weak_ptr<QXWalletTrackerManagerV2> weak = self<QXWalletTrackerManagerV2>();
    fileCache_->writeFileToCacheWithFileDataFileNameExtWithFinshiedBlock(
        data, kQXWalletTrackerStat2FileName, px::String(),
        [weak](bool success, const px::ErrorRef&, const px::String& path) {
            auto s = weak.lock();
            if (!s || !success) return;
            // Measured after the write, since the encoded size is known only then; reaching the
            // limit starts an upload.
            s->fileSize_ = fileSizeAtPath(path);
            if (s->fileSize_ >= kQXWalletTrackerWriteLimit) s->triggerUploadData();
        });
}

std::vector<px::Dictionary> QXWalletTrackerManagerV2::parseStat2File(const px::Data& data) {
    std::vector<px::Dictionary> out;
    const px::Value root = decodeDocument(data);
    // Entries that are not dictionaries are skipped, so one odd entry does not lose the others.
    for (const auto& e : root["array"].array())
        if (e.isDictionary()) out.push_back(e.dictionary());
    return out;
}

void QXWalletTrackerManagerV2::syncFileDataToMem() {
    const px::String path = fileCache_->cachedFilePathForNameWithExt(kQXWalletTrackerStat2FileName, px::String());
    // A file at or over the load limit is deleted unread, as its events would not fit the
    // in-memory list.
    if (!path.isNil() && fileSizeAtPath(path) >= kQXWalletTrackerLoadLimit) {
        fileCache_->removeSpecifiedFileForNameExt(kQXWalletTrackerStat2FileName, px::String());
        fileSize_ = 0;
        return;
    }
    // Setting the flag in the same step as testing it lets only one load run at a time.
    if (firstReading_.exchange(true)) return;
    // A write still waiting goes first, so the read sees what memory held.
    if (writeScheduled_.exchange(false)) writeNow();
    std::weak_ptr<QXWalletTrackerManagerV2> weak = self<QXWalletTrackerManagerV2>();
    fileCache_->readFileDataFromCacheForFileNameExtWithFinshiedBlock(
        kQXWalletTrackerStat2FileName, px::String(), [weak](bool success, const px::Data& data, const px::ErrorRef&) {
            auto s = weak.lock();
            if (!s) return;
            if (success) {
                // Events in memory already (written since the read was asked for) are not taken twice.
                std::vector<px::Dictionary> present;
                for (const auto& e : s->events()) present.push_back(e->uploadContent());
                for (const auto& d : parseStat2File(data)) {
                    auto event = QXWalletTrackerNewEvent::makeWithDic(d);
                    // Compares whole upload contents, so an event is skipped only if every field
                    // of it matches one in memory.
                    if (std::find(present.begin(), present.end(), event->uploadContent()) != present.end()) continue;
                    s->addEvent(event, false, false, false, false);
                }
            }
            // Cleared after the loop, so the addEvent calls above still see a load running, and
            // cleared on a failed read too, so a later event can try again.
            s->firstReading_ = false;
        });
}

bool QXWalletTrackerManagerV2::needUploadTrackerDataByEvents(
    const std::vector<QXWalletTrackerNewEventRef>& events) const {
    const px::String cur = curUpString();
    // The kept text only shows that events have been prepared; the payload itself is built anew
    // from the list.
    return !events.empty() && !cur.isNil() && !cur.isEmpty();
}

// True means that an upload was handed to the network, not that it was delivered. False means
// tracking is closed, an upload is already running, or there was nothing to send.
bool QXWalletTrackerManagerV2::triggerUploadData() {
    if (isClosedTracker()) return false;
    if (uploading_.exchange(true)) return false;
    return triggerUploadDataByEvents(events());
}

// The caller must have set uploading_ already. The two early returns clear it here; otherwise
// finishUpload() does once the answer is in.
bool QXWalletTrackerManagerV2::triggerUploadDataByEvents(const std::vector<QXWalletTrackerNewEventRef>& events) {
    if (!needUploadTrackerDataByEvents(events)) {
        // Cleared before runPending(), because sendAtOnce() would otherwise find an upload running
        // and only mark itself pending again.
        uploading_ = false;
        runPending();
        return false;
    }
    // The payload is built from the very events that are removed once it is delivered.
    const px::String content = uploadContentForEvents(events);
    if (content.isNil()) {
        uploading_ = false;
        runPending();
        return false;
    }
    // The signature covers exactly the text sent in publish_data, so the content must not be
    // changed after this line.
    const std::vector<std::pair<px::String, px::String>> fields{{"publish_data", content},
                                                                {"sign", signText(content, upSalt_)}};
    std::weak_ptr<QXWalletTrackerManagerV2> weak = self<QXWalletTrackerManagerV2>();
    // The list can grow or shrink while the request runs; this copy records which events the
    // answer is about.
    auto sent = std::make_shared<std::vector<QXWalletTrackerNewEventRef>>(events);
    sendForm(uploadUrl(), fields, [weak, sent](long status, const px::Data& body, const px::ErrorRef& error) {
        if (auto s = weak.lock()) s->finishUpload(*sent, status, body, error);
    });
    return true;
}

// Delivered means a 2xx status and a JSON object whose "status" is the number 0 or the text "0".
// With 200, {"status":0} counts; {"status":1}, "00" and an empty body do not.
bool QXWalletTrackerManagerV2::isDeliveredAnswer(long status, const px::Data& body) {
    if (status < 200 || status >= 300 || body.isNil() || body.length() == 0) return false;
    const px::Value answer = px::JSONSerialization::JSONObjectWithData(body);
    if (!answer.isDictionary() || !answer.dictionary().contains("status")) return false;
    const px::Value st = answer["status"];
    // A boolean may also pass as a number, and false would read as 0, so it is ruled out first.
    if (st.isNumber()) return st.isBool() ? false : st.doubleValue() == 0.0;
    if (st.isString()) return st.string() == px::String("0");
    return false;
}

void QXWalletTrackerManagerV2::finishUpload(const std::vector<QXWalletTrackerNewEventRef>& sent, long status,
                                            const px::Data& body, const px::ErrorRef& error) {
    // After a failed exchange or a refusal the events stay in the list and go with a later upload.
    if (error || status == 0) {
        px::log::warning(" stat error :%@", error ? error->description() : px::String("no answer"));
    } else {
        px::log::info("##stat finished");
        if (isDeliveredAnswer(status, body)) {
            long gone = 0;
            {
                std::lock_guard<std::mutex> lock(eventsMutex_);
                for (const auto& e : sent) {
                    // Finds the very same event object, not an equal one. An event replaced during
                    // the upload is no longer there and is not counted.
                    auto it = std::find(eventsArray_.begin(), eventsArray_.end(), e);
                    if (it != eventsArray_.end()) {
                        eventsArray_.erase(it);
                        ++gone;
                    }
                }
                // Recounted from the remaining events, which also clears any drift in the running
                // estimate.
                eventsBytes_ = 0;
                for (const auto& e : eventsArray_) eventsBytes_ += approximateSize(px::Value(e->uploadContent()));
            }
            deliveredEvents_ += gone;
            // The file loses the delivered events when the launch ends or the app leaves the
            // foreground (a crash before that may send them again).
            writeScheduled_ = true;
            px::storage::writeBeforeLeaving(self<QXWalletTrackerManagerV2>());
        }
    }
    // The flag has to fall before the pending upload is tried, and this happens after failures
    // too.
    uploading_ = false;
    runPending();
}

void QXWalletTrackerManagerV2::runPending() {
    // However many at-once events arrived during the upload, the flag gives one follow-up, which
    // sends the list as it is then.
    if (pendingAtOnce_.exchange(false)) sendAtOnce();
}

}  // namespace qxw
