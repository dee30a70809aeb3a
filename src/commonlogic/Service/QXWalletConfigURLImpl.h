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

}  // namespace qxw
