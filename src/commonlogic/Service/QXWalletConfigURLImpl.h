#pragma once
#include <memory>

#include <px/base/Object.h>
#include <px/rt/ClassRegistry.h>
#include <px/base/Value.h>

#include "commonlogic/Service/QXWalletConfigURL.h"

namespace qxw {

// Run once at start: registers the host's developer settings as defaults, chooses the server
// environment from "kServiceSelected" and writes the payment hosts into the user defaults.
class QXWalletConfigURLImpl : public px::Object, public QXWalletConfigURL {
    PX_CLASS("QXWalletConfigURLImpl")
    static std::shared_ptr<QXWalletConfigURLImpl> create();

    void start() override;
    void skipDocumentDirectoryBackupToiCloud();
    // "PreferenceSpecifiers" of the Settings bundle's "Root.plist": each "Key" with its
    // "DefaultValue" becomes a registered default.
    void registerDefaultsFromSettingsBundle();
    // The built-in public hosts; "KiruEnvironment" = "1".
    void usePublic();
    // Keys "http", "https", "appHttp", "appHttps"; a missing value removes the stored host.
    void useCustom(const px::Dictionary& hosts);
    // Key "kCrashHost".
    void useCrashCollectURLHost(const px::Dictionary& hosts);

protected:
    QXWalletConfigURLImpl() = default;
};

// The registration the host's developer settings give: "PreferenceSpecifiers" of the Settings
// bundle's "Root.plist", each non-empty "Key" with its "DefaultValue" (a later entry of the same key
// wins); empty without the bundle or the file. The configuration service and the tracker both
// register it at start: the file is read once per launch while it stays the same file (its
// identity, size and modification time, when these can tell).
px::Dictionary QXWalletSettingsBundleRegistration();

}  // namespace qxw
