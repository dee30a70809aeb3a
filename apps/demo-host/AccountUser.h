#pragma once
#include <functional>
#include <memory>
#include <string>

#include <px/base/String.h>
#include <sandbox/Server.h>
#include <px/system/App.h>

namespace sandbox {
class AccountRoutes;
class AccountConfigRoutes;
class AccountLoginRoutes;
class AccountNativeRoutes;
class AccountFaceVoiceRoutes;
}  // namespace sandbox

namespace demo {

// The sandbox's account server: login certificate, configuration and pages, the login, native,
// face and voice routes.
struct AccountServer {
    std::shared_ptr<sandbox::AccountRoutes> account;
    std::shared_ptr<sandbox::AccountConfigRoutes> config;
    std::shared_ptr<sandbox::AccountLoginRoutes> login;
    std::shared_ptr<sandbox::AccountNativeRoutes> native;
    std::shared_ptr<sandbox::AccountFaceVoiceRoutes> faceVoice;
    static std::shared_ptr<AccountServer> install(sandbox::Server& server);
};

// The app a flow runs as: the profile's app, and for the sibling flow the team's second app,
// with its own bundle id and data. The phone's profile (device.plist, "installedApps") lists
// both under the team, entitled to the team's keychain group they share logins through.
std::shared_ptr<px::system::App> teamAppForFlow(const std::string& flow, const std::shared_ptr<px::system::App>& app);

using RunUntil = std::function<bool(const std::function<bool()>&, double)>;
using Say = std::function<void(const px::String&)>;

// Without the wallet: configures the account library for the sandbox, logs alice in through the
// host's login form, shows the login shared with the team's second app (a second demo-host
// process), fetches stokens and confirms a PC's QR-code login.
bool playTheAccountFlow(const AccountServer* server, const std::string& profile, const RunUntil& run, double seconds,
                        const Say& say);
// The team's second app: reads the accounts the team shares.
bool playTheSiblingApp(const RunUntil& run, double seconds, const Say& say);
// Face login: the user enrols a face from the camera once, logs out, and logs in by face; a
// stranger's face is refused.
bool playTheFaceLogin(const AccountServer* server, const std::string& profile, const RunUntil& run, double seconds,
                      const Say& say);

}  // namespace demo
