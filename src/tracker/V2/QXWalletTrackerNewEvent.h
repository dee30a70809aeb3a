#pragma once
#include <cstdint>
#include <memory>
#include <mutex>
#include <px/base/Object.h>
#include <px/base/Value.h>
#include <px/rt/ClassRegistry.h>

namespace qxw {

// A second-generation event: its key, time (milliseconds as text), values (texts and numbers),
// page tag, linked way and the store's sequence number. Its dictionary form ("en", "et", "eg",
// "lk", "ev", "nu") is both what is uploaded and what the file keeps.
class QXWalletTrackerNewEvent : public px::Object {
    PX_CLASS("QXWalletTrackerNewEvent")
    static std::shared_ptr<QXWalletTrackerNewEvent> create();
    static std::shared_ptr<QXWalletTrackerNewEvent> makeWithPageStartByPageName(const px::String& name);
    static std::shared_ptr<QXWalletTrackerNewEvent> makeWithPageBackByPageName(const px::String& name);
    static std::shared_ptr<QXWalletTrackerNewEvent> makeWithPageEndByPageName(const px::String& name);
    static std::shared_ptr<QXWalletTrackerNewEvent> makeWithPagePushByPageName(const px::String& name);
    static std::shared_ptr<QXWalletTrackerNewEvent> makeWithDic(const px::Dictionary& d);

    px::Dictionary uploadContent() const;
    void addEventValue(const px::Value& v);
    void addEventValueWithIndex(const px::Value& v, std::size_t index);
    void addEventValues(const px::Value& values);
    px::Array eventValues() const;

    px::String eventKey() const;
    void setEventKey(const px::String& key);
    px::String eventTime() const;
    void setEventTime(const px::String& time);
    px::String eventTag() const;
    void setEventTag(const px::String& tag);
    px::String eventLinkedWay() const;
    void setEventLinkedWay(const px::String& way);
    int64_t increId() const;
    void setIncreId(int64_t id);

protected:
    QXWalletTrackerNewEvent() = default;
    virtual void init();
    static std::shared_ptr<QXWalletTrackerNewEvent> makeTagged(const px::String& name, const char* tag);
    mutable std::mutex mutex_;

private:
    px::String eventKey_, eventTime_, eventTag_, eventLinkedWay_;
    px::Array eventValues_;
    int64_t increId_ = 0;
};
using QXWalletTrackerNewEventRef = std::shared_ptr<QXWalletTrackerNewEvent>;

}  // namespace qxw
