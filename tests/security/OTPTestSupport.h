#pragma once
#include <filesystem>
#include <fstream>
#include <memory>
#include <optional>
#include <regex>
#include <sstream>
#include <string>

#include <gtest/gtest.h>

#include <px/base/String.h>
#include <px/base/Value.h>
#include <px/testing/TestSession.h>

#include "security/Logic/OTPManager/QXWalletOTPLoginSource.h"

namespace qxw::testsupport {

// The host's answers the token storage asks for the current user.
class FakeOTPLoginSource : public QXWalletOTPLoginSource {
public:
    std::optional<px::Value> loginInfo;  // nullopt: the host delegate does not answer
    px::String ownUid;                   // the main manager's own user id

    std::optional<px::Value> hostLoginInfo() override { return loginInfo; }
    px::String qxWalletUid() override { return ownUid; }

    // Installs a source whose host delegate names `uid`.
    static std::shared_ptr<FakeOTPLoginSource> installForUid(px::system::Session& session, const px::String& uid) {
        auto source = std::make_shared<FakeOTPLoginSource>();
        source->loginInfo = px::Dictionary{{"uid", uid}};
        session.provide<QXWalletOTPLoginSource>(source);
        return source;
    }
};

// Gives the app under test its own copy of the SDK's resource bundle, with the token settings'
// time page pointing at `timeSyncURL`.
inline void installResourceBundle(const px::testing::TestSession& ts, const std::string& timeSyncURL) {
    namespace fs = std::filesystem;
    const fs::path from = fs::path(QXW_SOURCE_DIR) / "resources" / "TulvanWallet_Portal.bundle";
    const fs::path to = fs::path(ts.bundlePath().utf8()) / "TulvanWallet_Portal.bundle";
    fs::create_directories(to);
    fs::copy(from, to, fs::copy_options::recursive | fs::copy_options::overwrite_existing);
    std::ifstream in(to / "otp.plist");
    std::stringstream text;
    text << in.rdbuf();
    in.close();
    const std::string updated = std::regex_replace(
        text.str(), std::regex("(<key>timeSyncURL</key>\\s*<string>)[^<]*(</string>)"), "$1" + timeSyncURL + "$2");
    ASSERT_NE(updated, text.str());
    std::ofstream(to / "otp.plist", std::ios::trunc) << updated;
}

}  // namespace qxw::testsupport
