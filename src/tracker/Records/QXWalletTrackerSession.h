#pragma once
#include <memory>
#include <mutex>
#include <px/base/Object.h>
#include <px/base/Value.h>
#include <px/rt/ClassRegistry.h>

namespace qxw {

// One first-generation session: its id and start time, its end time once ended, and its page
// visits ("dim_sess_pv", oldest first). Guarded by its own lock: pages arrive on the main
// thread while uploads read snapshots.
class QXWalletTrackerSession : public px::Object {
    PX_CLASS("QXWalletTrackerSession")
    // A new session that watches the application's background, activation and launch.
    static std::shared_ptr<QXWalletTrackerSession> create();
    // A session restored from the store's file (watches nothing).
    static std::shared_ptr<QXWalletTrackerSession> createWithDictionary(const px::Dictionary& d);
    ~QXWalletTrackerSession() override;

    bool isActiveSession() const;
    bool hasTimeOut();
    void endCurrentSession();
    void addPVStatData(const px::Dictionary& page);
    px::Value findPVByPageName(const px::String& name) const;
    px::Value findPVByPageId(const px::Value& pageId) const;
    px::Value findLastActivePageMap() const;
    // A snapshot of the record.
    px::Dictionary uploadDictionary() const;
    // After a delivery: true when the record still equals what was sent (the session can go);
    // otherwise the delivered page visits are dropped from it and it stays.
    bool forgetDelivered(const px::Dictionary& sent);

    bool shouldCalTimeout() const;
    void setShouldCalTimeout(bool on);

protected:
    QXWalletTrackerSession() = default;
    void observeApplication();

private:
    mutable std::recursive_mutex mutex_;
    px::Dictionary internalDictionary_;
    bool shouldCalTimeout_ = false;
    px::ObjectRef observerTokens_[3];
};
using QXWalletTrackerSessionRef = std::shared_ptr<QXWalletTrackerSession>;

}  // namespace qxw
