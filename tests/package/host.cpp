// A host program as small as it gets: it sees the SDK's public headers and the platform's only,
// starts a session of its app, registers the SDK, gives the main manager its screen and asks
// it to pay an empty order, which the SDK refuses as bad parameters.
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>

#include <px/base/String.h>
#include <px/dispatch/Queue.h>
#include <px/dispatch/RunLoop.h>
#include <px/system/App.h>
#include <px/system/Device.h>
#include <px/system/Session.h>
#include <px/ui/Make.h>
#include <px/ui/ViewController.h>
#include <px/ui/Window.h>
#include <qxwallet/QXWallet.h>
#include <qxwallet/QXWalletEntryCodes.h>
#include <qxwallet/QXWalletSDKMainManager.h>

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: tiny-host STATE-FOLDER\n");
        return 2;
    }
    std::string state = argv[1];
    std::filesystem::create_directories(state + "/TinyHost.app");  // the app's (empty) bundle
    px::dispatch::setMainThread();
    auto device = px::system::Device::create(px::String(state + "/device"));
    auto app = px::system::App::create(px::Dictionary{{"CFBundleIdentifier", px::String("com.example.tinyhost")},
                                                      {"CFBundleShortVersionString", px::String("1.0")}},
                                       px::String(state + "/sandbox"), px::String(state + "/TinyHost.app"));
    px::system::Session::start(device, app);
    qxw::registerAll();

    auto screen = px::ui::make<px::ui::ViewController>();
    auto window = px::ui::Window::create();
    window->setRootViewController(screen);
    window->makeKeyAndVisible();

    auto manager = qxw::QXWalletSDKMainManager::getInstance();
    manager->setRootViewController(screen);
    int code = manager->doPayWithOrderInfoParamsDelegate(px::String(""), px::Value(), screen);
    px::dispatch::RunLoop::drain();
    std::printf("tiny-host: SDK %s, an empty order answers %d\n", qxw::QXWalletSDKMainManager::version().c_str(), code);

    manager->setRootViewController(nullptr);
    window->setRootViewController(nullptr);
    window->setHidden(true);
    px::dispatch::RunLoop::drain();
    px::system::session().end();
    return code == qxw::kQXWalletEntryBadParameters ? 0 : 1;
}
