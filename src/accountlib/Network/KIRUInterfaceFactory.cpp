#include "accountlib/Network/KIRUInterfaceFactory.h"

#include <mutex>

#include <px/system/Session.h>

namespace qxw {

namespace {
struct InterfaceFactoryHolder {
    static std::shared_ptr<InterfaceFactoryHolder> create() { return std::make_shared<InterfaceFactoryHolder>(); }
    std::mutex mutex;
    std::shared_ptr<KIRUInterfaceFactory> factory;
};
std::shared_ptr<InterfaceFactoryHolder> holder() { return px::system::session().singleton<InterfaceFactoryHolder>(); }
}  // namespace

std::shared_ptr<KIRUInterfaceFactory> KIRUInterfaceFactory::create() {
    return std::shared_ptr<KIRUInterfaceFactory>(new KIRUInterfaceFactory());
}

std::shared_ptr<KIRUInterfaceFactory> KIRUInterfaceFactory::factory() {
    auto h = holder();
    std::lock_guard<std::mutex> lock(h->mutex);
    if (!h->factory) h->factory = create();
    return h->factory;
}

void KIRUInterfaceFactory::resetfactory() {
    auto h = holder();
    std::lock_guard<std::mutex> lock(h->mutex);
    h->factory.reset();
}

}  // namespace qxw
