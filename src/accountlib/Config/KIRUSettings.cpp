#include "accountlib/Config/KIRUSettings.h"

#include <px/storage/Bundle.h>
#include <px/system/Session.h>

namespace qxw {

std::shared_ptr<KIRUSettings> KIRUSettings::create() {
    auto s = std::shared_ptr<KIRUSettings>(new KIRUSettings());
    s->init();
    return s;
}

std::shared_ptr<KIRUSettings> KIRUSettings::shared() {
    if (auto session = px::system::Session::current()) return session->singleton<KIRUSettings>();
    return create();
}

void KIRUSettings::init() {
    auto bundle = px::storage::Bundle::resourceBundle(kKIRUResourceBundleName);
    if (!bundle) return;
    values_ = bundle->propertyListNamed(kKIRUSettingsName).dictionary();
}

}  // namespace qxw
