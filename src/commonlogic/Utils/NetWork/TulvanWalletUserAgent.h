#pragma once
#include <px/base/String.h>

namespace qxw {

// The wallet's user-agent text, the same for every request, web view and event the SDK sends:
// "TulvanWallet-<SDK version>-IOS-<channel id>_<screen width px>_<screen height px>_<device model
// without spaces>_<system version>_<system version>_<app version>_<app build>".
// The screen sizes are the main screen's bounds times 2 ("0" without a screen); a missing value
// prints as "(null)". The caller chooses where the SDK version and channel id come from.
px::String TulvanWalletUserAgent(const px::String& sdkVersion, const px::String& channelId);
// The same text with the caller's two application fields in the last two places.
px::String TulvanWalletUserAgent(const px::String& sdkVersion, const px::String& channelId,
                                 const px::String& appVersion, const px::String& appBuild);

}  // namespace qxw
