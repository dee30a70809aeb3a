#include "portal/Utils/QXWalletPortalSupport.h"

#include <px/dispatch/NotificationCenter.h>

#include "foundation/Utils/Network/QXWalletCheckNetwork.h"
#include "commonui/UI/Views/QXWalletToast/QXWalletToast.h"
#include "foundation/Utils/Context/QXWalletApplication.h"
#include "foundation/Utils/Context/QXWalletContext.h"
#include "portal/QXWalletSDKMainManager.h"

namespace qxw::portal {

namespace {
constexpr const char* kHomeApplicationName = "Home";
}  // namespace

void postNote(const char* name) { px::dispatch::NotificationCenter::defaultCenter()->postNotification(name); }

px::String currentApplicationName() {
    auto app = QXWalletContext::sharedContext()->currentApplication();
    return app ? app->name() : px::String();
}

bool isHomeApplication(const QXWalletApplicationRef& app) { return app && app->name() == kHomeApplicationName; }

px::ObjectRef loginPresenter() {
    auto app = QXWalletContext::sharedContext()->currentApplication();
    return isHomeApplication(app) ? app->rootController() : nullptr;
}

px::Dictionary resultDictionaryOf(const px::Value& data) {
    if (data.isDictionary()) return data.dictionary();
    if (auto shared = std::dynamic_pointer_cast<px::MutableDictionary>(data.object())) return shared->dictionary();
    return px::Dictionary();
}

void showNoNetworkToast(long durationMs) {
    auto toast = QXWalletToast::makeText(kQXWalletNoNetworkText);
    toast->setGravity(QXWalletToastGravityCenter);
    toast->setDuration(durationMs);
    toast->show();
}

}  // namespace qxw::portal
