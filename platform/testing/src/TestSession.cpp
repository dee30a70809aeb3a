/*
 * Builds and takes down the world of one test: a temporary folder, a device, an installed app, a
 * running session and the clock. Session, clock, run loop and default screen are reached through
 * process-wide calls, so the destructor has to finish queued work, end the session and put the
 * real clock back before the next test. SessionTest wraps this in a gtest fixture.
 */
#include <px/testing/TestSession.h>

#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <vector>

#include <px/base/Exception.h>
#include <px/dispatch/Clock.h>
#include <px/dispatch/RunLoop.h>
#include <px/ui/Screen.h>

#include "TestingPaths.h"

namespace fs = std::filesystem;

namespace px::testing {

namespace detail {

// Keeps a folder name from leaving its parent: a '/' or a bare ".." is refused and "app" is used
// instead. "com.tulvan.testhost" stays as it is, "com.a/b" becomes "app".
std::string folderNameFor(const String& bundleIdentifier) {
    const std::string& id = bundleIdentifier.utf8();
    bool ok = !id.empty() && id != "." && id != "..";
    for (char c : id)
        if (!(std::isalnum(static_cast<unsigned char>(c)) || c == '.' || c == '-' || c == '_')) ok = false;
    return ok ? id : std::string("app");
}

std::string makeTemporaryRoot() {
    std::error_code ec;
    fs::path base = fs::temp_directory_path(ec);
    if (ec) base = "/tmp";
    std::string templ = (base / "px-test-XXXXXX").string();
    // mkdtemp writes the chosen name over the X's, so it needs a writable, null-terminated copy.
    std::vector<char> buf(templ.begin(), templ.end());
    buf.push_back('\0');
    if (!::mkdtemp(buf.data()))
        throw Exception(kInternalInconsistencyException,
                        String(std::string("cannot make a test folder: ") + std::strerror(errno)));
    return fs::path(buf.data()).lexically_normal().string();
}

}  // namespace detail

Dictionary TestSession::defaultInfo() {
    return Dictionary{
        {px::system::kInfoDisplayName, "Test Host"},
        {px::system::kInfoName, "TestHost"},
        {px::system::kInfoIdentifier, "com.tulvan.testhost"},
        {px::system::kInfoShortVersion, "1.0"},
        {px::system::kInfoVersion, "1"},
        {px::system::kInfoURLTypes, Array{Dictionary{{"CFBundleURLName", "com.tulvan.testhost"},
                                                     {px::system::kInfoURLSchemes, Array{"pxtesthost"}}}}},
    };
}

TestSession::TestSession() : TestSession(Options{}) {}

TestSession::TestSession(Options options) : options_(std::move(options)) {
    if (options_.info.isEmpty()) options_.info = defaultInfo();
    root_ = detail::makeTemporaryRoot();
    try {
        device_ = px::system::Device::create(path("device"), options_.profile);
        std::string name = detail::folderNameFor(options_.info.objectForKey(px::system::kInfoIdentifier).string());
        fs::path bundle = fs::path(root_.utf8()) / "bundles" / (name + ".app");
        fs::create_directories(bundle);
        app_ =
            px::system::App::create(options_.info, path("sandboxes/" + name), bundle.string(), options_.teamIdentifier);
        install(*device_, *app_, options_.keychainAccessGroups);
        px::system::Session::start(device_, app_);
    } catch (...) {
        // Leaves a session already running (and its clock) as it was.
        std::error_code ec;
        // No destructor runs for an object whose constructor threw, so the folder is removed here.
        // The error_code form keeps a failed removal from replacing the exception being rethrown.
        fs::remove_all(root_.utf8(), ec);
        throw;
    }
    // Set after the try block, so a step that throws there has not yet touched the clock.
    if (options_.mockClock) px::dispatch::Clock::useMock(options_.mockStart);
    else px::dispatch::Clock::useReal();
    // The screen is the process's: a size an earlier test gave it does not carry over.
    px::ui::Screen::resetDefaultScreen();
}

TestSession::~TestSession() {
    // Work the test left on the main queue runs while the session still exists.
    px::dispatch::RunLoop::drain();
    // Background work the test started (an HTTP call, a queue task) finishes before the
    // session's objects and the process go away.
    px::dispatch::RunLoop::settleBackgroundWork(10);
    // The session ends before the app and device references are dropped and the folder is deleted,
    // so its files are still there while it ends.
    if (auto s = px::system::Session::current()) s->end();
    px::dispatch::Clock::useReal();
    app_.reset();
    device_.reset();
    std::error_code ec;
    fs::remove_all(root_.utf8(), ec);
}

px::system::Session& TestSession::session() const { return px::system::session(); }

String TestSession::devicePath() const { return device_->directoryPath(); }

String TestSession::path(const String& relative) const {
    // Joining with an absolute path would discard the root, so `relative` must not start with a
    // slash. Dots are resolved on the text alone: "a/../b" gives "b" under the root.
    return (fs::path(root_.utf8()) / relative.utf8()).lexically_normal().string();
}

bool TestSession::runUntil(const std::function<bool()>& pred, double timeoutSeconds) {
    return px::dispatch::RunLoop::runUntil(pred, timeoutSeconds);
}

void TestSession::fastForward(double seconds) { px::dispatch::RunLoop::runFor(seconds); }

int TestSession::drain() { return px::dispatch::RunLoop::drain(); }

void TestSession::relaunch() { session().relaunch(); }

void TestSession::install(px::system::Device& device, const px::system::App& app,
                          std::vector<String> keychainAccessGroups) {
    device.installApp({app.bundleIdentifier(), app.teamIdentifier(), std::move(keychainAccessGroups)});
}

void TestSession::useMockClock(double startSeconds1970) { px::dispatch::Clock::useMock(startSeconds1970); }
void TestSession::useRealClock() { px::dispatch::Clock::useReal(); }
bool TestSession::isMockClock() const { return px::dispatch::Clock::isMock(); }

// sessionOptions() is virtual: called from the base constructor, it would miss a derived fixture's
// override.
void SessionTest::SetUp() { ts_ = std::make_unique<TestSession>(sessionOptions()); }

// Destroyed here and not with the fixture, so work drained by ~TestSession can still use a derived
// fixture's members.
void SessionTest::TearDown() { ts_.reset(); }

}  // namespace px::testing
