#pragma once
#include <atomic>
#include <cstdint>
#include <memory>
#include <mutex>
#include <vector>
#include <px/base/Data.h>
#include <px/base/Object.h>
#include <px/base/Value.h>
#include <px/rt/ClassRegistry.h>
#include <px/storage/PendingWrites.h>

#include "foundation/Utils/Cache/QXWalletFileCache.h"
#include "tracker/Rules/QXWalletTrackerContext.h"
#include "tracker/V2/QXWalletTrackerNewEvent.h"
#include "tracker/V2/QXWalletTrackerUploadStrategy.h"

namespace qxw {

inline constexpr const char* kQXWalletTrackerStat2FileName = "stat2";

// The second-generation store: one list of events, numbered by a persistent counter, kept in
// the file "stat2" of the file cache "stat" and uploaded signed to "chanpin_stat" when the
// strategy says so. Events go only when the server answers {"status": 0}.
class QXWalletTrackerManagerV2 : public px::Object, public px::storage::PendingWriter {
    PX_CLASS("QXWalletTrackerManagerV2")
    static std::shared_ptr<QXWalletTrackerManagerV2> create();
    ~QXWalletTrackerManagerV2() override;

    void loadUploadUrlFromSettings();
    bool isClosedTracker() const;
    void addEvent(const QXWalletTrackerNewEventRef& event, bool isUnique, bool isRelervant, bool isRealTime) {
        addEvent(event, isUnique, isRelervant, isRealTime, true);
    }
    void addEvent(const QXWalletTrackerNewEventRef& event, bool isUnique, bool isRelervant, bool isRealTime,
                  bool needSyncToFile);
    px::Dictionary headerDic() const;
    // The content of the whole list (nil while it is empty).
    px::String currentUploadContent() const;
    px::String uploadContentForEvents(const std::vector<QXWalletTrackerNewEventRef>& events) const;
    void syncMemeDataToFile() { syncMemeDataToFileWithSizeCondition(true, true); }
    void syncMemeDataToFileWithSizeCondition(bool sizeCondition, bool needUpload);
    void syncFileDataToMem();
    bool triggerUploadData();
    bool triggerUploadDataByEvents(const std::vector<QXWalletTrackerNewEventRef>& events);
    bool needUploadTrackerDataByEvents(const std::vector<QXWalletTrackerNewEventRef>& events) const;
    int64_t generatAutoIncrentId();
    // The events of a stat2 file's bytes (nil-safe; none for a damaged file).
    static std::vector<px::Dictionary> parseStat2File(const px::Data& data);
    // Whether an upload answer counts as delivered: a JSON object whose "status" is present and 0.
    static bool isDeliveredAnswer(long status, const px::Data& body);

    px::String uploadUrl() const;
    void setUploadUrl(const px::String& url);
    const px::String& upSalt() const { return upSalt_; }
    void setContext(const QXWalletTrackerContextRef& context);
    const QXWalletTrackerUploadStrategyRef& strategy() const { return strategy_; }
    std::vector<QXWalletTrackerNewEventRef> events() const;
    px::String curUpString() const;
    bool uploading() const { return uploading_; }
    bool firstReading() const { return firstReading_; }
    long deliveredEventCount() const { return deliveredEvents_; }
    const QXWalletFileCacheRef& fileCache() const { return fileCache_; }

protected:
    QXWalletTrackerManagerV2() = default;
    virtual void init();

private:
    bool fileIsFull() const;
    void writeNow();
    bool nearUploadSize() const;

public:
    // The stat file's write still due (the end of a launch or the background waits for it).
    void writePending(bool finishing) override;

private:
    void finishUpload(const std::vector<QXWalletTrackerNewEventRef>& sent, long status, const px::Data& body,
                      const px::ErrorRef& error);
    void runPending();
    void sendAtOnce();

    mutable std::mutex eventsMutex_, stateMutex_, counterMutex_;
    std::vector<QXWalletTrackerNewEventRef> eventsArray_;
    std::size_t eventsBytes_ = 0;
    QXWalletTrackerUploadStrategyRef strategy_;
    px::String uploadUrl_, upSalt_, curUpString_;
    std::weak_ptr<QXWalletTrackerContext> context_;
    QXWalletFileCacheRef fileCache_;
    std::atomic<bool> uploading_{false}, firstReading_{false}, writeScheduled_{false}, pendingAtOnce_{false};
    std::atomic<uint64_t> fileSize_{0};
    std::atomic<long> deliveredEvents_{0};
};
using QXWalletTrackerManagerV2Ref = std::shared_ptr<QXWalletTrackerManagerV2>;

}  // namespace qxw
