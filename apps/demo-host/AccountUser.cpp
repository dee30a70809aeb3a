// The account flows of the demo host: a host app that uses the account library without the
// wallet, as its own login form and settings would, and the team's second app that takes the
// shared login.
#include "AccountUser.h"

#include <sys/wait.h>

#include <array>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <optional>
#include <vector>

#include <px/base/Base64.h>
#include <px/base/Format.h>
#include <px/base/URL.h>
#include <px/system/Device.h>
#include <px/system/Session.h>
#include <px/testing/UiDriver.h>
#include <px/ui/Button.h>
#include <px/ui/Capture.h>
#include <px/ui/Image.h>
#include <px/ui/Label.h>
#include <px/ui/Make.h>
#include <px/ui/NavigationController.h>
#include <px/ui/TextField.h>
#include <px/ui/ViewController.h>

#include <qxwallet/QXWalletAccountLibrary.h>

#include <sandbox/AccountConfigRoutes.h>
#include <sandbox/AccountFaceVoiceRoutes.h>
#include <sandbox/AccountLoginRoutes.h>
#include <sandbox/AccountNativeRoutes.h>
#include <sandbox/AccountRoutes.h>

namespace demo {

namespace account = qxw::accountlibrary;
using px::String;

namespace {

// The team's second app (the phone's profile lists it with the team's keychain group).
constexpr const char* kSiblingBundleId = "com.tulvan.walletdemo.sibling";
constexpr const char* kSiblingName = "QXWallet Demo Sibling";
// The account the user logs in with: the sandbox's documented account "alice_sbx".
constexpr const char* kAccountName = "alice_sbx";
// This must be the uid of the sandbox's first account: logInByDynamicPassword logs in with
// accounts()[0], and the flows then compare the uid they get with this text.
constexpr const char* kAccountUid = "2050001";

// The host's identity at the account server: the sandbox's test app.
void configureTheLibrary(const Say& say) {
    account::configure(sandbox::AccountLoginRoutes::kAppId, sandbox::AccountLoginRoutes::kAppKey, "qxwalletsdk",
                       px::system::session().app()->displayName(), 1);
    say(px::format("account library: configured for the sandbox (app id %@, tpl qxwalletsdk, environment 1)",
                   String(sandbox::AccountLoginRoutes::kAppId)));
}

// An empty account reads "nobody"; one with uid 2050001, displayname A and uname b reads "2050001
// (A, b)".
String describe(const account::Account& a) {
    return a.isEmpty() ? String("nobody") : px::format("%@ (%@, %@)", a.uid, a.displayname, a.uname);
}

using px::testing::UiDriver;

// The tags tie the form to the script: fieldText reads the fields by them, and the scripted user
// finds the same fields by them to type. The two must differ, or both lookups would mean one
// field.
constexpr long kAccountFieldTag = 7101;
constexpr long kPasswordFieldTag = 7102;

// The host's camera: the front camera's still shot, Base64 for the server. It shoots as soon as
// the camera has a picture (the phone's camera delivers frames while the session runs).
class HostCamera {
public:
    // The answer comes through done: an empty string when the front camera gives no input,
    // otherwise the Base64 text of the first usable picture. The tries go on until there is one,
    // so the caller brings its own time limit.
    void shoot(std::function<void(const String&)> done) {
        px::ErrorRef error;
        auto input = px::ui::CaptureDeviceInput::deviceInputWithDeviceError(
            px::ui::CaptureDevice::deviceWithPosition(px::ui::CaptureDevicePosition::Front), &error);
        if (!input) return done({});
        session_ = px::ui::CaptureSession::create();
        still_ = px::ui::CaptureStillImageOutput::create();
        session_->addInput(input);
        session_->addOutput(still_);
        session_->startRunning();
        done_ = std::move(done);
        tryShot();
    }

private:
    void tryShot() {
        auto still = still_;
        still->captureStillImage([this](const px::Data& jpeg, const px::ErrorRef& error) {
            // A set session_ means a shot is under way. It is reset once a picture is in, so an
            // answer that arrives after that is dropped instead of being reported again.
            if (!session_) return;
            if (error || jpeg.isNil() || jpeg.length() == 0) {
                // No picture yet: the next frame.
                px::dispatch::Queue::main()->after(0.05, [this] { tryShot(); });
                return;
            }
            // The order matters: the session is cleared and done_ moved out before the handler
            // runs, so the handler finds the camera idle and can start another shot without this
            // one wiping its state.
            session_->stopRunning();
            session_.reset();
            auto done = std::move(done_);
            if (done) done(px::Base64::encode(jpeg));
        });
    }

    px::ui::CaptureSessionRef session_;
    px::ui::CaptureStillImageOutputRef still_;
    std::function<void(const String&)> done_;
};

// The host's own login form: account and password, "登录", "刷脸登录" (face login), and the
// dynamic-password login ("获取动态码" texts the phone in the account field a one-time password,
// "动态码登录" logs in with it typed into the password field), over the account library.
class HostLoginForm : public px::ui::ViewController {
public:
    std::function<void(const String& name, const String& password)> onPasswordLogin;
    std::function<void(const String& name)> onFaceLogin;
    std::function<void(const String& phone)> onRequestCode;
    std::function<void(const String& phone, const String& code)> onCodeLogin;

    void viewDidLoad() override {
        // The rows are placed by hand. Fields 40 high at 100 and 150 leave a gap of 10, and so do
        // the buttons, 44 high, at 210, 264, 318 and 372. A new row has to move those below it.
        auto add = [this](const String& placeholder, long tag, bool secure, double y) {
            auto field = px::ui::TextField::createWithFrame(px::ui::Rect(20, y, 335, 40));
            field->setPlaceholder(placeholder);
            field->setTag(tag);
            field->setAccessibilityLabel(placeholder);
            field->setSecureTextEntry(secure);
            view()->addSubview(field);
        };
        add("帐号", kAccountFieldTag, false, 100);
        add("密码", kPasswordFieldTag, true, 150);
        auto button = [this](const String& title, double y, std::function<void()> action) {
            auto b = px::ui::Button::buttonWithType(px::ui::ButtonType::System);
            b->setFrame(px::ui::Rect(20, y, 335, 44));
            b->setTitleForState(title, px::ui::ControlStateNormal);
            b->addAction([action](const px::ObjectRef&, const px::ui::EventRef&) { action(); },
                         px::ui::ControlEventTouchUpInside);
            view()->addSubview(b);
        };
        // The actions read the fields at the moment of the tap, so they see what was typed last.
        // They capture this as a plain pointer, so the form and its own buttons do not keep each
        // other alive.
        button("登录", 210, [this] {
            if (onPasswordLogin) onPasswordLogin(fieldText(kAccountFieldTag), fieldText(kPasswordFieldTag));
        });
        button("刷脸登录", 264, [this] {
            if (onFaceLogin) onFaceLogin(fieldText(kAccountFieldTag));
        });
        button("获取动态码", 318, [this] {
            if (onRequestCode) onRequestCode(fieldText(kAccountFieldTag));
        });
        button("动态码登录", 372, [this] {
            if (onCodeLogin) onCodeLogin(fieldText(kAccountFieldTag), fieldText(kPasswordFieldTag));
        });
    }

private:
    String fieldText(long tag) {
        auto field = std::dynamic_pointer_cast<px::ui::TextField>(view()->viewWithTag(tag));
        return field ? field->text() : String();
    }
};

// What the host's login form ends with.
struct FormOutcome {
    // Set by a login answer, good or bad, and by a refused code request; the waiting loops end on
    // it. It does not mean success, which shows in who. A code request that went through sets only
    // codeSent, as the login is still to come.
    bool done = false;
    account::Account who;
    bool codeSent = false;
};

// Shows the host's login form; its buttons call the account library.
std::shared_ptr<HostLoginForm> showTheLoginForm(const std::shared_ptr<FormOutcome>& outcome, const Say& say) {
    auto form = px::ui::make<HostLoginForm>();
    form->setTitle("登录");
    // The common end of the password, code and face logins. It holds outcome by shared pointer, so
    // an answer that comes after the waiting function gave up still has somewhere to go.
    auto finish = [outcome, say](const account::Account& a, const px::ErrorRef& e) {
        outcome->done = true;
        outcome->who = a;
        if (e) say("login form: refused: " + e->domain());
    };
    form->onPasswordLogin = [finish](const String& name, const String& password) {
        account::loginWithNamePassword(name, password, finish);
    };
    form->onRequestCode = [outcome, say](const String& phone) {
        account::requestDynamicPassword(phone, [outcome, say](const px::ErrorRef& e) {
            outcome->codeSent = !e;
            say(e ? "login form: no dynamic password: " + e->domain()
                  : String("login form: the server texted the phone a dynamic password"));
            // A refused request ends the form's run: with done set, the wait in
            // logInByDynamicPassword stops instead of using up its time.
            if (e) outcome->done = true;
        });
    };
    form->onCodeLogin = [finish](const String& phone, const String& code) {
        account::loginWithDynamicPassword(phone, code, finish);
    };
    auto camera = std::make_shared<HostCamera>();
    form->onFaceLogin = [finish, camera, say](const String& name) {
        account::lookUpFaceId(name, 2, [finish, camera, say](const account::FaceId& id, const px::ErrorRef& e) {
            // A lookup without an error but with an empty face id ends here too; e is null then,
            // so finish records nobody and prints no refusal.
            if (e || id.faceId.isEmpty()) return finish({}, e);
            // Whether a face is enrolled changes only the printed word. The camera opens either
            // way, and the answer to the login decides.
            say(px::format("login form: the account has %@ face enrolled; the front camera opens",
                           String(id.enrolled ? "a" : "no")));
            // id is copied into the handler, because the lookup's answer is only a reference here
            // and the picture comes later. Its faceId and authsid go out together with that
            // picture.
            camera->shoot([finish, id](const String& picture) {
                account::loginWithFace({picture}, id.faceId, id.authsid, finish);
            });
        });
    };
    if (auto nav = UiDriver::navigationController()) nav->pushViewControllerAnimated(form, false);
    return form;
}

// The wait keeps the next form apart from this one: the script finds views by text and tag, and
// playTheFaceLogin opens the form three times in a row, so a form still showing could be taken for
// the new one.
void leaveTheLoginForm(const RunUntil& run, double seconds) {
    if (auto nav = UiDriver::navigationController()) nav->popViewControllerAnimated(false);
    run([] { return !UiDriver::findByText("刷脸登录"); }, seconds);
}

// The user types the account (and the password) into the host's login form and taps a button;
// while the front camera runs it sees `face`.
account::Account useTheLoginForm(const String& name, const String& password, const px::ui::ImageRef& face,
                                 const RunUntil& run, double seconds, const Say& say) {
    auto outcome = std::make_shared<FormOutcome>();
    auto form = showTheLoginForm(outcome, say);
    if (!run([] { return UiDriver::findByTag(kPasswordFieldTag) && UiDriver::findByText("刷脸登录"); }, seconds)) {
        say("login form: not shown");
        return {};
    }
    UiDriver::typeTextInto(UiDriver::findByTag(kAccountFieldTag), name);
    // A picture in face chooses the face login and leaves password unused; a null one chooses the
    // password login.
    if (face) {
        say("login form: the user types " + name + ", taps 刷脸登录 and looks into the front camera");
        UiDriver::tapButton("刷脸登录");
    } else {
        say(px::format("login form: the user types %@ and the password (%ld characters) and taps 登录", name,
                       long(password.length())));
        UiDriver::typeTextInto(UiDriver::findByTag(kPasswordFieldTag), password);
        UiDriver::tapButton("登录");
    }
    // The condition does two jobs: on each check it feeds a frame with the face to the running
    // capture sessions, then looks for the answer. HostCamera keeps retrying until it gets a
    // picture, so the frames have to go on for as long as the wait does.
    if (!run(
            [&] {
                // What is before the camera while it runs.
                if (face)
                    px::ui::CaptureSession::pushFrameToRunningSessions(px::ui::SampleBuffer::createWithImage(face));
                return outcome->done;
            },
            seconds))
        say("login form: no answer");
    leaveTheLoginForm(run, seconds);
    if (!outcome->who.isEmpty())
        say(String(face ? "login form: logged in by face as " : "login form: logged in as ") + describe(outcome->who));
    return outcome->who;
}

// The user types the phone number into the host's login form, taps 获取动态码, types the dynamic
// password the phone got (the sandbox's documented one) and taps 动态码登录.
account::Account logInByDynamicPassword(const RunUntil& run, double seconds, const Say& say) {
    const auto& alice = sandbox::AccountLoginRoutes::accounts()[0];
    auto outcome = std::make_shared<FormOutcome>();
    auto form = showTheLoginForm(outcome, say);
    if (!run([] { return UiDriver::findByTag(kPasswordFieldTag) && UiDriver::findByText("动态码登录"); }, seconds)) {
        say("login form: not shown");
        return {};
    }
    say("login form: the user types the phone number " + alice.phone + " and taps 获取动态码");
    UiDriver::typeTextInto(UiDriver::findByTag(kAccountFieldTag), alice.phone);
    UiDriver::tapButton("获取动态码");
    // The wait ends on either flag: codeSent lets the user go on, done means the request was
    // refused. The second test of codeSent tells them apart, so after a refusal or a timeout
    // nothing more is typed.
    if (run([&] { return outcome->codeSent || outcome->done; }, seconds) && outcome->codeSent) {
        say(px::format("login form: the user types the dynamic password (%ld digits) and taps 动态码登录",
                       long(alice.dynamicPassword.length())));
        UiDriver::typeTextInto(UiDriver::findByTag(kPasswordFieldTag), alice.dynamicPassword);
        UiDriver::tapButton("动态码登录");
        if (!run([&] { return outcome->done; }, seconds)) say("login form: no answer");
    }
    leaveTheLoginForm(run, seconds);
    if (!outcome->who.isEmpty()) say("login form: logged in by dynamic password as " + describe(outcome->who));
    return outcome->who;
}

account::Account logInByPassword(const RunUntil& run, double seconds, const Say& say) {
    const auto& alice = sandbox::AccountLoginRoutes::accounts()[0];
    // The name is kAccountName but the password comes from the sandbox's first entry, so both must
    // belong to the same account. The null face picks the password login.
    return useTheLoginForm(kAccountName, alice.password, nullptr, run, seconds, say);
}

// The host's settings: "开启刷脸登录" takes a picture with the front camera, which sees `face`.
String takeAPicture(const px::ui::ImageRef& face, const RunUntil& run, double seconds, const Say& say) {
    auto camera = std::make_shared<HostCamera>();
    // The optional keeps two cases apart that an empty string alone would mix up: no value means
    // the camera is still trying, an empty string means it answered without a picture.
    auto picture = std::make_shared<std::optional<String>>();
    camera->shoot([picture](const String& p) { *picture = p; });
    run(
        [&] {
            px::ui::CaptureSession::pushFrameToRunningSessions(px::ui::SampleBuffer::createWithImage(face));
            return picture->has_value();
        },
        seconds);
    if (!picture->has_value() || (*picture)->isEmpty()) {
        say("camera: no picture");
        return {};
    }
    say("camera: took a picture");
    return **picture;
}

// With profile "p" and file "face-front.png" this reads "p/camera/face-front.png". Callers test
// the result for null.
px::ui::ImageRef profilePicture(const std::string& profile, const char* file) {
    return px::ui::Image::imageWithData(px::Data::fromString(sandbox::readFile(profile + "/camera/" + file)));
}

// Starts the team's second app on this device and prints what it says.
bool runTheSiblingApp(const Say& say) {
    // The parent of the device's directory is handed over as --state, so that the second process
    // works on the same phone's state.
    const String state = px::system::session().device()->directoryPath().stringByDeletingLastPathComponent();
    const char* resources = std::getenv("QXW_RESOURCES_DIR");
    std::error_code error;
    // The second app is this same program run with another flow, and the link names the running
    // executable. When it cannot be read, read_symlink gives an empty path, which ends the
    // function below.
    const std::string self = std::filesystem::read_symlink("/proc/self/exe", error).string();
    if (self.empty()) return false;
    std::string command = "'" + self + "' --flow account-sibling --state '" + state.utf8() + "'";
    if (resources && *resources) command += std::string(" --resources '") + resources + "'";
    say(px::format("starting the team's second app (%@) on this phone", String(kSiblingBundleId)));
    FILE* out = ::popen(command.c_str(), "r");
    if (!out) return false;
    std::array<char, 1024> line{};
    // Reading to the end of the child's output lets its lines appear as they come. A line over
    // 1023 characters arrives in pieces, and only the first piece can carry the prefix.
    while (std::fgets(line.data(), int(line.size()), out)) {
        String text(line.data());
        // The prefix is 11 characters long, so "demo-host: ready" is passed on as "second app:
        // ready". Output without the prefix is dropped.
        if (text.hasPrefix("demo-host: ")) say("second app: " + text.substringFromIndex(11).trim());
    }
    // pclose waits for the child to end. Only a normal exit with code 0 counts as success; a child
    // ended by a signal does not.
    const int status = ::pclose(out);
    return WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

}  // namespace

std::shared_ptr<AccountServer> AccountServer::install(sandbox::Server& server) {
    auto s = std::make_shared<AccountServer>();
    s->account = sandbox::AccountRoutes::install(server);
    s->config = sandbox::AccountConfigRoutes::install(server);
    s->login = sandbox::AccountLoginRoutes::install(server);
    s->native = sandbox::AccountNativeRoutes::install(server);
    s->faceVoice = sandbox::AccountFaceVoiceRoutes::install(server);
    return s;
}

std::shared_ptr<px::system::App> teamAppForFlow(const std::string& flow, const std::shared_ptr<px::system::App>& app) {
    if (!app || flow != "account-sibling") return app;
    // The phone's profile lists both apps under the team, entitled to the team's group.
    px::Dictionary info = app->infoDictionary();
    info.setObjectForKey(String(kSiblingBundleId), "CFBundleIdentifier");
    info.setObjectForKey(String(kSiblingName), "CFBundleDisplayName");
    // Both apps run from the same bundle but keep their data apart: if the first app's data is at
    // "d/app", the second's is at "d/app-sibling".
    return px::system::App::create(info, app->sandboxPath() + "-sibling", app->bundlePath());
}

bool playTheAccountFlow(const AccountServer* server, const std::string&, const RunUntil& run, double seconds,
                        const Say& say) {
    // The login routes are needed for more than answering requests: the PC's QR session below is
    // started and looked up through them directly.
    if (!server || !server->login) {
        say("the account flow needs the local sandbox");
        return false;
    }
    configureTheLibrary(say);
    const account::Account who = logInByDynamicPassword(run, seconds, say);
    if (who.uid != String(kAccountUid)) return false;
    const account::Account current = account::currentAccount();
    say("current account: " + describe(current));
    if (current.uid != who.uid) return false;

    // This has to follow the login, since the second process looks for one that is already shared.
    // A failure does not stop the flow; it counts in the result at the end.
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
                              // Both requested names must come back with a non-empty string. If
                              // only one does, it is printed with a count of 1 and stokens stays
                              // false.
                              stokens = names.size() == 2;
                              say(px::format("stokens: fetched for %@ (%ld)",
                                             String::componentsJoinedByString(names, ", "), long(names.size())));
                          });
    run([&] { return done; }, seconds);

    // A PC shows its QR code; the user scans it with the host and confirms.
    const auto pc = server->login->startPcSession();
    say("PC: shows the QR code " + pc.text);
    // A scanner knows only the text of the QR code, so cmd and sign are read out of its query
    // rather than taken from pc. If the text does not parse, both stay unset and the confirmation
    // is still tried with them.
    auto parts = px::URLComponents::componentsWithString(pc.text);
    String cmd, sign;
    const auto items = parts ? parts->queryItems() : std::nullopt;
    if (items)
        for (const auto& item : *items) {
            if (item.name == "cmd") cmd = item.value;
            if (item.name == "sign") sign = item.value;
        }
    say("scanner: the user scans it and taps 确认登录");
    // done may still be true from the stokens answer; without the reset the wait for the
    // confirmation would end before its answer came.
    done = false;
    bool confirmed = false;
    account::confirmPCLogin(cmd, sign, [&](const px::ErrorRef& e) {
        done = true;
        confirmed = !e;
        if (e) say("scanner: refused: " + e->domain());
    });
    run([&] { return done; }, seconds);
    // This asks the server's side, so the result does not rest on the library's answer alone: the
    // session must also carry the uid that logged in.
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
    // Read after sharedAccounts, because that call can be what gives this app its current account.
    const account::Account current = account::currentAccount();
    say("current account, taken from the team's share: " + describe(current));
    // Either place proves the sharing: the login may be listed among the shared ones, or may
    // already have become this app's own.
    return found || current.uid == String(kAccountUid);
}

bool playTheFaceLogin(const AccountServer* server, const std::string& profile, const RunUntil& run, double seconds,
                      const Say& say) {
    if (!server || !server->faceVoice) {
        say("the face login needs the local sandbox");
        return false;
    }
    // Both pictures are loaded before the first login, so a profile without them ends the flow
    // before anything has changed.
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
    // Enrolment takes the qxuss of a logged-in account, which is why the flow starts with a
    // password login.
    account::enrolFace({enrolled}, who.qxuss, [&](const px::ErrorRef& e) {
        done = true;
        ok = !e;
        say(e ? "settings: enrolment refused: " + e->domain() : String("settings: face enrolled"));
    });
    if (!run([&] { return done; }, seconds) || !ok) return false;
    // Without the logout, the check of the current account at the end could pass on the password
    // login and would prove nothing about the face.
    account::logout();
    say("settings: the user logs out; current account: " + describe(account::currentAccount()));

    // The login form's 刷脸登录: the account's face id, then the picture the camera takes now.
    auto faceLogin = [&](const px::ui::ImageRef& before, const char* who) {
        say(px::format("%@ is before the phone", String(who)));
        return useTheLoginForm(kAccountName, {}, before, run, seconds, say);
    };
    // The stranger goes first, while nobody is logged in. The user's own login follows, so the
    // current account read afterwards should be the one the right face brought back.
    const account::Account intruder = faceLogin(stranger, "someone else");
    const account::Account back = faceLogin(face, "the user");
    const account::Account current = account::currentAccount();
    say("current account: " + describe(current));
    // All three must hold: the stranger got no account, the user's face gave the uid that enrolled
    // it, and the library now names that uid as current.
    return intruder.isEmpty() && back.uid == who.uid && current.uid == who.uid;
}

}  // namespace demo
