#pragma once
#include <memory>

#include <px/base/Object.h>
#include <px/rt/ClassRegistry.h>
#include <px/base/Value.h>

#include "commonlogic/Service/QXWalletConfigChannel.h"

namespace qxw {

// The channel file: "QXChannel.plist" of the resource bundle, an array of dictionaries.
inline constexpr const char* kQXWalletChannelFileName = "QXChannel";
// Its keys, each stored in the user defaults under the same name.
inline constexpr const char* kQXWalletSDKVersionKey = "QXWalletSDKVersion";
inline constexpr const char* kQXWalletSDKHasHomepageKey = "QXWalletSDKHasHomepage";
inline constexpr const char* kQXWalletTMWAppIdKey = "TMW_AppId";
inline constexpr const char* kQXWalletSDKChannelIDKey = "QXWalletSDKChannelID";
inline constexpr const char* kQXWalletChannelNumKey = "CHANNEL_NUM";
// Developer setting that replaces the home-page flag.
inline constexpr const char* kQXWalletHomeConfKey = "kHomeConf";

// Run once at start: copies version, home-page flag, application id, channel id and channel
// number from the channel file into the user defaults.
class QXWalletConfigChannelImpl : public px::Object, public QXWalletConfigChannel {
    PX_CLASS("QXWalletConfigChannelImpl")
    static std::shared_ptr<QXWalletConfigChannelImpl> create();

    void start() override;
    // The channel file as an array; nil without the bundle or the file, or for another kind.
    static px::Value channelList();

protected:
    QXWalletConfigChannelImpl() = default;
};

}  // namespace qxw
