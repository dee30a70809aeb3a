// The account flows of the demo host: a host app that uses the account library without the
// wallet, as its own login form and settings would, and the team's second app that takes the
// shared login.
#include "AccountUser.h"

#include <sys/wait.h>

#include <array>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <vector>

#include <px/base/Base64.h>
#include <px/base/Format.h>
#include <px/base/URL.h>
#include <px/storage/Keychain.h>
#include <px/system/Device.h>
#include <px/system/Session.h>
#include <px/ui/Capture.h>
#include <px/ui/Image.h>

#include <qxwallet/QXWalletAccountLibrary.h>

#include "../sandbox-server/src/AccountConfigRoutes.h"
#include "../sandbox-server/src/AccountFaceVoiceRoutes.h"
#include "../sandbox-server/src/AccountLoginRoutes.h"
#include "../sandbox-server/src/AccountNativeRoutes.h"
#include "../sandbox-server/src/AccountRoutes.h"

namespace demo {

namespace account = qxw::accountlibrary;
using px::String;

namespace {

// The team's keychain group its apps share logins in, and its second app.
constexpr const char* kTeamShareGroup = "TEAM.uqg.vpplix.cdgoqHgcedYlevohi";
constexpr const char* kSiblingBundleId = "com.tulvan.walletdemo.sibling";
constexpr const char* kSiblingName = "QXWallet Demo Sibling";
// The account the user logs in with: the sandbox's documented account "alice_sbx".
constexpr const char* kAccountName = "alice_sbx";
constexpr const char* kAccountUid = "2050001";

// The host's identity at the account server: the sandbox's test app.
void configureTheLibrary(const Say& say) {
    account::configure(px::sandbox::AccountLoginRoutes::kAppId, px::sandbox::AccountLoginRoutes::kAppKey, "qxwalletsdk",
                       px::system::session().app()->displayName(), 1);
    say(px::format("account library: configured for the sandbox (app id %@, tpl qxwalletsdk, environment 1)",
                   String(px::sandbox::AccountLoginRoutes::kAppId)));
}

String describe(const account::Account& a) {
    return a.isEmpty() ? String("nobody") : px::format("%@ (%@, %@)", a.uid, a.displayname, a.uname);
}

// The user's password login on the host's own login form.
account::Account logInByPassword(const RunUntil& run, double seconds, const Say& say) {
    const auto& alice = px::sandbox::AccountLoginRoutes::accounts()[0];
    say(px::format("login form: the user types the account %@ and the password (%ld characters) and taps 登录",
                   String(kAccountName), long(alice.password.length())));
    bool done = false;
    account::Account who;
    account::loginWithNamePassword(kAccountName, alice.password, [&](const account::Account& a, const px::ErrorRef& e) {
        done = true;
        who = a;
        if (e) say("login form: refused: " + e->domain());
    });
    if (!run([&] { return done; }, seconds)) say("login form: no answer");
    if (!who.isEmpty()) say("login form: logged in as " + describe(who));
    return who;
}

// The host's camera: opens the front camera, the picture before it comes in as frames (the
// device profile's camera picture), and the shutter gives its JPEG; Base64 for the server.
String takeAPicture(const px::ui::ImageRef& before, const RunUntil& run, double seconds, const Say& say) {
    px::ErrorRef error;
    auto input = px::ui::CaptureDeviceInput::deviceInputWithDeviceError(
        px::ui::CaptureDevice::deviceWithPosition(px::ui::CaptureDevicePosition::Front), &error);
    if (!input) {
        say("camera: not available" + (error ? String(": ") + error->domain() : String()));
        return {};
    }
    auto session = px::ui::CaptureSession::create();
    auto still = px::ui::CaptureStillImageOutput::create();
    session->addInput(input);
    session->addOutput(still);
    session->startRunning();
    session->pushImage(before);
    // The shot's answer may come after a step that timed out: it lands in state of its own.
    struct Shot {
        bool done = false;
        px::Data jpeg;
    };
    auto shot = std::make_shared<Shot>();
    still->captureStillImage([shot](const px::Data& d, const px::ErrorRef&) {
        shot->jpeg = d;
        shot->done = true;
    });
    run([&] { return shot->done; }, seconds);
    session->stopRunning();
    const px::Data jpeg = shot->jpeg;
    if (jpeg.isNil() || jpeg.length() == 0) {
        say("camera: the shot gave no picture");
        return {};
    }
    say(px::format("camera: took a picture (JPEG, %ld bytes)", long(jpeg.length())));
    return px::Base64::encode(jpeg);
}

px::ui::ImageRef profilePicture(const std::string& profile, const char* file) {
    return px::ui::Image::imageWithData(px::Data::fromString(px::sandbox::readFile(profile + "/camera/" + file)));
}

// Starts the team's second app on this device and prints what it says.
bool runTheSiblingApp(const Say& say) {
    const String state = px::system::session().device()->directoryPath().stringByDeletingLastPathComponent();
    const char* resources = std::getenv("QXW_RESOURCES_DIR");
    std::error_code error;
    const std::string self = std::filesystem::read_symlink("/proc/self/exe", error).string();
    if (self.empty()) return false;
    std::string command = "'" + self + "' --flow account-sibling --state '" + state.utf8() + "'";
    if (resources && *resources) command += std::string(" --resources '") + resources + "'";
    say(px::format("starting the team's second app (%@) on this phone", String(kSiblingBundleId)));
    FILE* out = ::popen(command.c_str(), "r");
    if (!out) return false;
    std::array<char, 1024> line{};
    while (std::fgets(line.data(), int(line.size()), out)) {
        String text(line.data());
        if (text.hasPrefix("demo-host: ")) say("second app: " + text.substringFromIndex(11).trim());
    }
    const int status = ::pclose(out);
    return WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

}  // namespace

std::shared_ptr<AccountServer> AccountServer::install(px::sandbox::Server& server) {
    auto s = std::make_shared<AccountServer>();
    s->account = px::sandbox::AccountRoutes::install(server);
    s->config = px::sandbox::AccountConfigRoutes::install(server);
    s->login = px::sandbox::AccountLoginRoutes::install(server);
    s->native = px::sandbox::AccountNativeRoutes::install(server);
    s->faceVoice = px::sandbox::AccountFaceVoiceRoutes::install(server);
    return s;
}

std::shared_ptr<px::system::App> teamAppForFlow(const std::string& flow, const std::shared_ptr<px::system::App>& app) {
    if (!app || (flow != "account" && flow != "account-sibling" && flow != "face-login")) return app;
    px::Dictionary info = app->infoDictionary();
    info.setObjectForKey(px::Array{String("TEAM.") + app->bundleIdentifier(), String(kTeamShareGroup)},
                         px::storage::kKeychainAccessGroupsEntitlement);
    String sandbox = app->sandboxPath();
    if (flow == "account-sibling") {
        info.setObjectForKey(String(kSiblingBundleId), "CFBundleIdentifier");
        info.setObjectForKey(String(kSiblingName), "CFBundleDisplayName");
        info.setObjectForKey(px::Array{String("TEAM.") + kSiblingBundleId, String(kTeamShareGroup)},
                             px::storage::kKeychainAccessGroupsEntitlement);
        sandbox = sandbox + "-sibling";
    }
    return px::system::App::create(info, sandbox, app->bundlePath());
}

bool playTheAccountFlow(const AccountServer* server, const std::string&, const RunUntil& run, double seconds,
                        const Say& say) {
    if (!server || !server->login) {
        say("the account flow needs the local sandbox");
        return false;
    }
    configureTheLibrary(say);
    const account::Account who = logInByPassword(run, seconds, say);
    if (who.uid != String(kAccountUid)) return false;
    const account::Account current = account::currentAccount();
    say("current account: " + describe(current));
    if (current.uid != who.uid) return false;

    const bool sibling = runTheSiblingApp(say);
    say(sibling ? String("the second app took the shared login") : String("the second app did not see the login"));

    bool done = false, stokens = false;
    account::fetchStokens(current.qxuss, {"qxwalletsdk", "sandbox-tpl"},
                          [&](const px::Dictionary& list, const px::ErrorRef& e) {
                              done = true;
                              if (e) say("stokens: refused: " + e->domain());
                              std::vector<String> names;
                              for (const auto& [tpl, stoken] : list)
                                  if (stoken.isString() && !stoken.string().isEmpty()) names.push_back(tpl);
                              if (names.empty()) return;
                              stokens = names.size() == 2;
                              say(px::format("stokens: fetched for %@ (%ld)",
                                             String::componentsJoinedByString(names, ", "), long(names.size())));
                          });
    run([&] { return done; }, seconds);

    // A PC shows its QR code; the user scans it with the host and confirms.
    const auto pc = server->login->startPcSession();
    say("PC: shows the QR code " + pc.text);
    auto parts = px::URLComponents::componentsWithString(pc.text);
    String cmd, sign;
    const auto items = parts ? parts->queryItems() : std::nullopt;
    if (items)
        for (const auto& item : *items) {
            if (item.name == "cmd") cmd = item.value;
            if (item.name == "sign") sign = item.value;
        }
    say("scanner: the user scans it and taps 确认登录");
    done = false;
    bool confirmed = false;
    account::confirmPCLogin(cmd, sign, [&](const px::ErrorRef& e) {
        done = true;
        confirmed = !e;
        if (e) say("scanner: refused: " + e->domain());
    });
    run([&] { return done; }, seconds);
    const String pcUid = server->login->pcSession(pc.cmd).loggedInUid;
    say(px::format("sandbox: the PC session %@ is %@", pc.cmd,
                   pcUid.isEmpty() ? String("not logged in") : String("logged in as ") + pcUid));
    return sibling && stokens && confirmed && pcUid == who.uid;
}

bool playTheSiblingApp(const RunUntil&, double, const Say& say) {
    configureTheLibrary(say);
    // Reading the team's logins takes a shared one as this app's own when it has none yet.
    const std::vector<account::Account> shared = account::sharedAccounts();
    say(px::format("%@ reads the team's shared logins: %ld more", px::system::session().app()->bundleIdentifier(),
                   long(shared.size())));
    bool found = false;
    for (const auto& a : shared) {
        say("shared account: " + describe(a));
        found = found || a.uid == String(kAccountUid);
    }
    const account::Account current = account::currentAccount();
    say("current account, taken from the team's share: " + describe(current));
    return found || current.uid == String(kAccountUid);
}

bool playTheFaceLogin(const AccountServer* server, const std::string& profile, const RunUntil& run, double seconds,
                      const Say& say) {
    if (!server || !server->faceVoice) {
        say("the face login needs the local sandbox");
        return false;
    }
    auto face = profilePicture(profile, "face-front.png");
    auto stranger = profilePicture(profile, "idcard-front.png");
    if (!face || !stranger) {
        say("the device profile has no camera pictures");
        return false;
    }
    configureTheLibrary(say);
    // Once, logged in: the host's settings enrol the user's face.
    const account::Account who = logInByPassword(run, seconds, say);
    if (who.isEmpty()) return false;
    say("settings: the user taps 开启刷脸登录 and looks into the front camera");
    const String enrolled = takeAPicture(face, run, seconds, say);
    if (enrolled.isNil()) return false;
    bool done = false, ok = false;
    account::enrolFace({enrolled}, who.qxuss, [&](const px::ErrorRef& e) {
        done = true;
        ok = !e;
        say(e ? "settings: enrolment refused: " + e->domain() : String("settings: face enrolled"));
    });
    if (!run([&] { return done; }, seconds) || !ok) return false;
    account::logout();
    say("settings: the user logs out; current account: " + describe(account::currentAccount()));

    // The login form's 刷脸登录: the account's face id, then the picture the camera takes now.
    auto faceLogin = [&](const px::ui::ImageRef& before, const char* who) {
        say(px::format("login form: %@ types %@ and taps 刷脸登录", String(who), String(kAccountName)));
        account::FaceId id;
        bool looked = false;
        account::lookUpFaceId(kAccountName, 2, [&](const account::FaceId& f, const px::ErrorRef& e) {
            looked = true;
            id = f;
            if (e) say("login form: no face id: " + e->domain());
        });
        if (!run([&] { return looked; }, seconds) || id.faceId.isEmpty()) return account::Account{};
        say(px::format("login form: the account has %@ face enrolled", String(id.enrolled ? "a" : "no")));
        const String picture = takeAPicture(before, run, seconds, say);
        account::Account in;
        bool answered = false;
        account::loginWithFace({picture}, id.faceId, id.authsid, [&](const account::Account& a, const px::ErrorRef& e) {
            answered = true;
            in = a;
            if (e) say("login form: face login refused: " + e->domain());
        });
        run([&] { return answered; }, seconds);
        return in;
    };
    const account::Account intruder = faceLogin(stranger, "someone else");
    const account::Account back = faceLogin(face, "the user");
    if (!back.isEmpty()) say("login form: logged in by face as " + describe(back));
    const account::Account current = account::currentAccount();
    say("current account: " + describe(current));
    return intruder.isEmpty() && back.uid == who.uid && current.uid == who.uid;
}

}  // namespace demo
