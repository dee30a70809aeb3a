#pragma once
#include <px/base/Object.h>
#include <px/base/String.h>
#include <px/base/Value.h>

#include "foundation/Utils/Context/QXWalletApplicationDelegate.h"

// What the main manager's entry files share.
namespace qxw::portal {

// The code the pay and card flows answer for an expired login.
inline constexpr int kLoginExpiredCode = 5003;

// Posts a notification without object or user information on the default centre.
void postNote(const char* name);

// The name of the application in front; nil when there is none.
px::String currentApplicationName();

// Whether the application is the home module.
bool isHomeApplication(const QXWalletApplicationRef& app);

// The screen a login is shown on: the home module's root when the home module is in front.
px::ObjectRef loginPresenter();

// The result dictionary a pay callback carries (a dictionary or a shared one); empty otherwise.
px::Dictionary resultDictionaryOf(const px::Value& data);

// Shows the no-network text as a toast in the centre of the screen for `durationMs`.
void showNoNetworkToast(long durationMs);

}  // namespace qxw::portal
