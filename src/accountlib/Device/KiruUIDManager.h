#pragma once
#include <memory>
#include <mutex>

#include <px/base/Object.h>
#include <px/base/String.h>

namespace qxw {

// The device UID kept in "Library/kiru/uid.dat".
class KiruUIDManager : public px::Object {
public:
    static std::shared_ptr<KiruUIDManager> create();
    static std::shared_ptr<KiruUIDManager> sharedInstance();

    // The stored UID, made and stored on first use; percent-escaped; empty when unreadable.
    px::String readUIDValue();
    // The MD5 of the Wi-Fi link address; of a fresh random text when the device gives none.
    px::String createSourceUID();
    px::String getUIDFilePath();
    // The six bytes of en0's link-level address in upper-case hexadecimal; nil when the device
    // gives none (or only the placeholder every app sees).
    px::String getMACAddress();
    static px::String md5(const px::String& text);

    px::String className() const override { return "KiruUIDManager"; }

protected:
    KiruUIDManager() = default;

private:
    std::mutex mutex_;
};

}  // namespace qxw
