#include "accountlib/Utils/KIRUURLFactory.h"

#include <mutex>

#include <px/system/Session.h>

#include "accountlib/Config/KIRUSettings.h"
#include "accountlib/Manager/KIRUMainManager.h"

namespace qxw {

namespace {
// The shared instance lives with the launch so that a relaunch starts without one.
struct URLFactoryHolder {
    static std::shared_ptr<URLFactoryHolder> create() { return std::make_shared<URLFactoryHolder>(); }
    std::mutex mutex;
    std::shared_ptr<KIRUURLFactory> factory;
};
std::shared_ptr<URLFactoryHolder> holder() { return px::system::session().singleton<URLFactoryHolder>(); }
}  // namespace

std::shared_ptr<KIRUURLFactory> KIRUURLFactory::create() {
    return std::shared_ptr<KIRUURLFactory>(new KIRUURLFactory());
}

std::shared_ptr<KIRUURLFactory> KIRUURLFactory::factory() {
    auto h = holder();
    std::lock_guard<std::mutex> lock(h->mutex);
    if (!h->factory) h->factory = create();
    return h->factory;
}

void KIRUURLFactory::resetFactory() {
    auto h = holder();
    std::lock_guard<std::mutex> lock(h->mutex);
    h->factory.reset();
}

px::String KIRUURLFactory::hostFor(const char* role, int environmentType) {
    const char* suffix = environmentType == 2 ? "RD" : environmentType == 3 ? "QA" : "Online";
    return KIRUSettings::shared()->stringForSetting(px::String(role) + "Host" + suffix);
}

px::String KIRUURLFactory::getUrlStringByPath(const px::String& path) const {
    const int env = KIRUMainManager::sharedManager()->environmentType();
    px::String url = "https://";
    if (env == 1 || env == 2 || env == 3) url += hostFor("norrgate", env);
    return url + (path.isNil() ? px::String::empty() : path);
}

px::String KIRUURLFactory::getCurrentDomainName() const { return norrgateDomain(); }

px::String KIRUURLFactory::norrgateDomain() {
    return hostFor("norrgate", KIRUMainManager::sharedManager()->environmentType());
}

px::String KIRUURLFactory::passportDomain() {
    return hostFor("passport", KIRUMainManager::sharedManager()->environmentType());
}

}  // namespace qxw
