// The demo host: a headless application that links the SDK as a phone app would.
//
// It makes the phone (a Device) and the app (an App) from apps/demo-host/profile/, starts the
// local sandbox server on loopback (or uses the server URL it is given), trusts the sandbox's
// test CA, starts the app's session, registers the SDK, checks the server answers and prints
// the front screen as text.
//
// Usage: demo-host [--server URL] [--ca PEM] [--profile DIR] [--state DIR]
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string>

#include <px/base/Format.h>
#include <px/base/Json.h>
#include <px/base/PropertyList.h>
#include <px/dispatch/Queue.h>
#include <px/dispatch/RunLoop.h>
#include <px/net/HTTPClient.h>
#include <px/net/TrustStore.h>
#include <px/net/URLRequest.h>
#include <px/sandbox/Server.h>
#include <px/storage/FileManager.h>
#include <px/system/App.h>
#include <px/system/Device.h>
#include <px/system/Session.h>
#include <px/testing/UiDriver.h>
#include <px/ui/Label.h>
#include <px/ui/NavigationController.h>
#include <px/ui/Window.h>

#include "qxwallet/QXWallet.h"

namespace {

struct Options {
    std::string server;
    std::string ca;
    std::string profile = QXW_SOURCE_DIR "/apps/demo-host/profile";
    std::string state;
};

void say(const px::String& line) { std::printf("demo-host: %s\n", line.c_str()); std::fflush(stdout); }

bool parse(int argc, char** argv, Options& o) {
    for (int i = 1; i < argc; ++i) {
        std::string a = argv[i];
        auto next = [&](std::string& out) {
            if (i + 1 >= argc) return false;
            out = argv[++i];
            return true;
        };
        if (a == "--server" && next(o.server)) continue;
        if (a == "--ca" && next(o.ca)) continue;
        if (a == "--profile" && next(o.profile)) continue;
        if (a == "--state" && next(o.state)) continue;
        std::fprintf(stderr, "usage: demo-host [--server URL] [--ca PEM] [--profile DIR] [--state DIR]\n");
        return false;
    }
    return true;
}

}  // namespace

int main(int argc, char** argv) {
    Options opt;
    if (!parse(argc, argv, opt)) return 2;
    if (opt.state.empty()) {
        const char* tmp = std::getenv("TMPDIR");
        opt.state = std::string(tmp && *tmp ? tmp : "/tmp") + "/qxwallet-demo-host";
    }
    px::dispatch::setMainThread();

    // The phone and the app.
    px::Dictionary profile;
    {
        std::FILE* f = std::fopen((opt.profile + "/device.plist").c_str(), "rb");
        std::string bytes;
        if (f) {
            char buf[4096];
            std::size_t n;
            while ((n = std::fread(buf, 1, sizeof buf, f)) > 0) bytes.append(buf, n);
            std::fclose(f);
        }
        profile = px::PropertyListSerialization::propertyListWithData(px::Data::fromString(bytes)).dictionary();
    }
    auto device = px::system::Device::create(px::String(opt.state + "/device"), profile);
    auto app = px::system::App::createFromBundle(px::String(opt.profile), px::String(opt.state + "/sandbox"));
    if (!device || !app) {
        say("cannot make the device or the app from " + px::String(opt.profile));
        return 1;
    }
    px::system::Session::start(device, app);
    say(px::format("device %@ (%@ %@), app %@ %@ (%@)", device->model(), device->systemName(),
                   device->systemVersion(), app->displayName(), app->shortVersion(), app->bundleIdentifier()));

    // The server: the local sandbox unless a URL is given.
    std::unique_ptr<px::sandbox::Server> sandbox;
    px::String base;
    if (opt.server.empty()) {
        sandbox = std::make_unique<px::sandbox::Server>();
        if (!sandbox->start()) {
            say("the sandbox server did not start");
            return 1;
        }
        base = sandbox->baseURL();
        px::net::TrustStore::shared()->addCertificateAuthorityFile(px::sandbox::Server::caCertificatePath());
        say("sandbox server listening on " + base);
    } else {
        base = px::String(opt.server);
        if (!opt.ca.empty()) px::net::TrustStore::shared()->addCertificateAuthorityFile(px::String(opt.ca));
        say("using server " + base);
    }

    // The SDK, as a host links it.
    qxw::registerAll();
    say("SDK classes registered");

    // The server answers in the payment server's envelope.
    bool done = false;
    int status = 1;
    auto request = px::net::URLRequest::create(base + "/health");
    px::net::HTTPClient::shared()->sendAsynchronousRequest(
        request, px::dispatch::Queue::main(),
        [&](const px::net::HTTPURLResponseRef& response, const px::Data& data, const px::ErrorRef& error) {
            done = true;
            if (error) {
                say("health check failed: " + error->localizedDescription());
                return;
            }
            px::Value answer = px::JSONSerialization::JSONObjectWithData(data);
            say(px::format("health check: HTTP %ld, ret %@", long(response ? response->statusCode() : 0),
                           answer["ret"]));
            status = answer["ret"].intValue() == 0 ? 0 : 1;
        });
    if (!px::dispatch::runUntil([&] { return done; }, 30)) say("health check timed out");

    // The host's own screen, printed as text the way the screens of a flow are shown.
    auto statusScreen = px::ui::ViewController::create();
    statusScreen->setTitle("Demo Host");
    auto line = px::ui::Label::createWithFrame(px::ui::Rect(20, 80, 335, 20));
    line->setText(status == 0 ? "sandbox server: ready" : "sandbox server: not answering");
    statusScreen->view()->addSubview(line);
    auto window = px::ui::Window::create();
    window->setRootViewController(px::ui::NavigationController::createWithRootViewController(statusScreen));
    window->makeKeyAndVisible();
    px::dispatch::RunLoop::drain();
    say("screen:");
    std::printf("%s", px::testing::UiDriver::screenText().c_str());
    window->setRootViewController(nullptr);
    window->setHidden(true);
    px::dispatch::RunLoop::drain();

    px::system::session().end();
    if (sandbox) sandbox->stop();
    say(status == 0 ? "done" : "failed");
    return status;
}
