#include "accountlib/Device/KiruUIDManager.h"

#include <px/system/Session.h>

namespace qxw {

std::shared_ptr<KiruUIDManager> KiruUIDManager::create() {
    return std::shared_ptr<KiruUIDManager>(new KiruUIDManager());
}

std::shared_ptr<KiruUIDManager> KiruUIDManager::sharedInstance() {
    return px::system::session().singleton<KiruUIDManager>();
}

// The id file comes with the device-information work; until then there is no UID.
px::String KiruUIDManager::readUIDValue() { return px::String::empty(); }

}  // namespace qxw
