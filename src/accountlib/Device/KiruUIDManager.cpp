#include "accountlib/Device/KiruUIDManager.h"

#include <cstdio>

#include <px/base/Data.h>
#include <px/crypto/Digest.h>
#include <px/device/DeviceInfo.h>
#include <px/storage/FileManager.h>
#include <px/system/Session.h>

#include "accountlib/Utils/NSString+KIRUStringAdditions.h"

namespace qxw {

namespace {
// Percent-escapes the characters of URL syntax (and space, quote, brackets and the like).
px::String escapeUID(const px::String& text) {
    static const std::string reserved = ":/?#[]@!$ &'()*+,;=\"<>%{}|\\^~`";
    std::string out;
    for (unsigned char c : text.utf8()) {
        if (reserved.find(char(c)) != std::string::npos) {
            char buf[4];
            std::snprintf(buf, sizeof buf, "%%%02X", c);
            out += buf;
        } else {
            out += char(c);
        }
    }
    return px::String(out);
}
}  // namespace

std::shared_ptr<KiruUIDManager> KiruUIDManager::create() {
    return std::shared_ptr<KiruUIDManager>(new KiruUIDManager());
}

std::shared_ptr<KiruUIDManager> KiruUIDManager::sharedInstance() {
    return px::system::session().singleton<KiruUIDManager>();
}

px::String KiruUIDManager::getUIDFilePath() { return px::storage::FileManager::libraryPath() + "/kiru/uid.dat"; }

px::String KiruUIDManager::md5(const px::String& text) { return px::crypto::md5Hex(text); }

px::String KiruUIDManager::getMACAddress() {
    const px::Data mac = px::device::DeviceInfo().linkAddress("en0");
    if (mac.isNil() || mac.length() != 6) return {};
    // Apps are given 02:00:00:00:00:00 on every device: that tells devices apart no better than
    // no address.
    static const uint8_t placeholder[6] = {0x02, 0, 0, 0, 0, 0};
    if (std::equal(mac.bytes(), mac.bytes() + 6, placeholder)) return {};
    char buf[13];
    const uint8_t* b = mac.bytes();
    std::snprintf(buf, sizeof buf, "%02X%02X%02X%02X%02X%02X", b[0], b[1], b[2], b[3], b[4], b[5]);
    return px::String(buf);
}

px::String KiruUIDManager::createSourceUID() {
    px::String source = getMACAddress();
    // Without an address of its own the device gets a random source, kept in the file, so that no
    // two devices share one UID.
    if (source.isEmpty()) source = KIRUStringAdditions::kiru_uuid();
    return md5(source);
}

px::String KiruUIDManager::readUIDValue() {
    std::lock_guard<std::mutex> lock(mutex_);
    auto files = px::storage::FileManager::defaultManager();
    const px::String path = getUIDFilePath();
    px::String uid;
    if (files->fileExistsAtPath(path)) {
        uid = files->contentsAtPath(path).utf8String();
        if (uid.isNil()) return px::String::empty();
    } else {
        uid = createSourceUID();
        files->createDirectoryAtPath(path.stringByDeletingLastPathComponent(), true);
        files->writeData(px::Data::fromUtf8(uid), path, true);
    }
    return escapeUID(uid);
}

}  // namespace qxw
