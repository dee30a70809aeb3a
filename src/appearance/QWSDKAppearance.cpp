#include "appearance/QWSDKAppearance.h"

#include <px/system/Session.h>

namespace qxw {

std::shared_ptr<QWSDKAppearance> QWSDKAppearance::create() {
    return std::shared_ptr<QWSDKAppearance>(new QWSDKAppearance());
}

std::shared_ptr<QWSDKAppearance> QWSDKAppearance::appearance() {
    return px::system::session().singleton<QWSDKAppearance>();
}

}  // namespace qxw
