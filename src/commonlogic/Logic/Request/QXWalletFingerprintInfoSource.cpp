#include "commonlogic/Logic/Request/QXWalletFingerprintInfoSource.h"

#include <px/base/Exception.h>
#include <px/system/Session.h>

namespace qxw {

std::shared_ptr<QXWalletFingerprintInfoSource> QXWalletFingerprintInfoSource::current() {
    if (!px::system::Session::isRunning()) return nullptr;
    try {
        return px::system::session().singleton<QXWalletFingerprintInfoSource>();
    } catch (const px::Exception&) {
        return nullptr;  // no module installed a source: nothing is stored
    }
}

}  // namespace qxw
