#pragma once
#include <atomic>
#include <cstdint>
#include <memory>
#include <mutex>
#include <vector>
#include <px/base/Data.h>
#include <px/base/Object.h>
#include <px/base/Value.h>
#include <px/dispatch/Timer.h>
#include <px/rt/ClassRegistry.h>
#include <px/storage/PendingWrites.h>

#include "foundation/Utils/Cache/QXWalletFileCache.h"
#include "tracker/Records/QXWalletTrackerSession.h"

namespace qxw {

inline constexpr const char* kQXWalletTrackerStatCacheName = "stat";
inline constexpr const char* kQXWalletTrackerStatFileName = "stat";
inline constexpr double kQXWalletTrackerUploadInterval = 300.0;
inline constexpr uint64_t kQXWalletTrackerWriteLimit = 204800;
inline constexpr uint64_t kQXWalletTrackerLoadLimit = 409600;
inline constexpr double kQXWalletTrackerRecordMaxAge = 604800.0;
inline constexpr double kQXWalletTrackerUploadSpacing = 5.0;
inline constexpr const char* kQXWalletTrackerProductId = "daduzoduravuro_vor";

// What a first-generation stat file holds: its sessions and events still young enough.
struct QXWalletTrackerStatFile {
    std::vector<px::Dictionary> sessions;
    std::vector<px::Dictionary> events;
    bool readable = false;
};

// The first-generation store: sessions with their page visits and a list of click and request
// records, mirrored into the file "stat" of the file cache "stat" and uploaded signed to
// "mobile_stat" on a 300 s timer, on size, for real-time records, on the service's trigger
// and after the launch-time reload. Records go only after a delivered (2xx) upload.
class QXWalletTrackerManager : public px::Object, public px::storage::PendingWriter {
    PX_CLASS("QXWalletTrackerManager")
    static std::shared_ptr<QXWalletTrackerManager> create();
    ~QXWalletTrackerManager() override;
    virtual void init();

    void loadUploadUrlFromSettings();
    bool isClosedTracker() const;
    void parserMobileTestData(const px::Dictionary& data);
    void restoreMobileTestData();

    void addClickLog(const px::Dictionary& event) { addClickLog(event, false, false); }
    void addClickLog(const px::Dictionary& event, bool isUnique, bool isRelervant) {
        addClickLog(event, isUnique, isRelervant, false, true);
    }
    void addClickLog(const px::Dictionary& event, bool isUnique, bool isRelervant, bool isRealTime) {
        addClickLog(event, isUnique, isRelervant, isRealTime, true);
    }
    void addClickLog(const px::Dictionary& event, bool isUnique, bool isRelervant, bool isRealTime,
                     bool needSyncToFile);
    void addPVLog(const px::Dictionary& page);
    void addPVLog(const px::Dictionary& page, bool needSyncToFile);
    void addRequestLog(const px::Dictionary& request);

    QXWalletTrackerSessionRef activeSession() const;
    void endActiveSession();
    px::Value findPVLogByPageId(const px::Value& pageId) const;
    px::Value findPVLogByPageName(const px::String& name) const;
    px::Value lastActivePageMap() const;
    bool hasFinishPay() const;

    bool triggerUploadData();
    bool triggerUploadData(bool fromFile, const std::vector<QXWalletTrackerSessionRef>& sessions,
                           const std::vector<px::Dictionary>& events);
    void triggerRealTimeUploadData(const std::vector<QXWalletTrackerSessionRef>& sessions,
                                   const std::vector<px::Dictionary>& events);
    bool needUploadTrackerData(bool fromFile, const px::Array& sessions, const px::Array& events);

    px::String currentUploadContent(const px::Array& sessions, const px::Array& events) const;
    px::String hashContent(const px::Array& sessions, const px::Array& events) const;
    px::Dictionary headerDic() const;

    void syncMemeDataToFile() { syncMemeDataToFileWithSizeCondition(true, true); }
    void syncMemeDataToFileWithSizeCondition(bool sizeCondition, bool needUpload);
    void syncFileDataToMem();
    // Reads a stat file's bytes: sessions and events younger than seven days at `now`.
    static QXWalletTrackerStatFile parseStatFile(const px::Data& data, double now);

    px::String uploadUrl() const;
    void setUploadUrl(const px::String& url);
    // Snapshots of the lists.
    std::vector<QXWalletTrackerSessionRef> sessions() const;
    std::vector<px::Dictionary> events() const;
    // The file "stat" has reached the write limit (as its last write or load found it).
    bool fileIsFull() const { return fileSize_.load() >= kQXWalletTrackerWriteLimit; }
    bool uploading() const { return uploading_; }
    bool firstReading() const { return firstReading_; }
    // How many events and sessions were delivered since the store was made.
    long deliveredEventCount() const { return deliveredEvents_; }
    long deliveredSessionCount() const { return deliveredSessions_; }
    const QXWalletFileCacheRef& fileCache() const { return fileCache_; }

protected:
    QXWalletTrackerManager() = default;

private:
    struct Sent {
        std::vector<std::pair<QXWalletTrackerSessionRef, px::Dictionary>> sessions;
        px::Array events;
        px::String hash;
    };
    void loadWhenCold();
    void send(bool fromFile, bool realTime, const std::vector<QXWalletTrackerSessionRef>& sessions,
              const std::vector<px::Dictionary>& events);
    void finishUpload(bool fromFile, bool realTime, const std::shared_ptr<Sent>& sent, long status,
                      const px::ErrorRef& error);
    void runPending();
    void writeNow();
    bool nearUploadSize() const;

public:
    // The stat file's write still due (the end of a launch or the background waits for it).
    void writePending(bool finishing) override;

private:
    void timerTriggerUpload();
    px::String signSalt() const;
    static px::Array sessionDictionaries(const std::vector<QXWalletTrackerSessionRef>& sessions);

    mutable std::mutex sessionsMutex_, eventsMutex_, urlMutex_;
    std::vector<QXWalletTrackerSessionRef> sessionArray_;
    std::vector<px::Dictionary> eventsArray_;
    std::size_t sessionsBytes_ = 0, eventsBytes_ = 0;
    px::String uploadUrl_;
    px::dispatch::TimerRef trackerTimer_;
    QXWalletFileCacheRef fileCache_;
    std::atomic<bool> uploading_{false}, firstReading_{false}, stopWriting_{false}, justLaunched_{false};
    std::atomic<bool> writeScheduled_{false}, pendingRealTime_{false}, pendingScheduled_{false};
    std::atomic<uint64_t> fileSize_{0};
    // Both lists may be empty (a record then loads the file first); cleared once a record stays.
    std::atomic<bool> cold_{true};
    std::atomic<long> deliveredEvents_{0}, deliveredSessions_{0};
};
using QXWalletTrackerManagerRef = std::shared_ptr<QXWalletTrackerManager>;

}  // namespace qxw
