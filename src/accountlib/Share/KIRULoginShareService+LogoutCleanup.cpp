#include <px/storage/Keychain.h>

#include "accountlib/Share/KIRULoginShareService.h"

namespace qxw {

bool KIRULoginShareService::removeLoginActionInfoByUid(const px::String& uid) {
    if (uid.isEmpty()) return false;
    int status = -1;
    const px::Value stored = fetchItem(kKIRUShareActionService, kKIRUShareActionAccount, &status);
    if (status == px::storage::errSecItemNotFound) return true;
    if (status != 0) return false;
    px::Dictionary all = stored.dictionary();
    if (!all.contains(uid)) return true;
    all.removeObjectForKey(uid);
    return saveItem(kKIRUShareActionService, kKIRUShareActionAccount, all);
}

}  // namespace qxw
