// A host program as small as it gets: it sees the SDK's public headers and the platform's only,
// starts the platform from a profile folder (the phone, the app, their session), registers the
// SDK, gives the main manager its screen and asks it to pay an empty order, which the SDK refuses
// as bad parameters.
//   tiny-host PROFILE-FOLDER STATE-FOLDER
#include <cstdio>

#include <px/dispatch/RunLoop.h>
#include <px/system/HostStart.h>
#include <px/ui/Make.h>
#include <px/ui/ViewController.h>
#include <px/ui/Window.h>
#include <qxwallet/QXWallet.h>
#include <qxwallet/QXWalletEntryCodes.h>
#include <qxwallet/QXWalletSDKMainManager.h>

int main(int argc, char** argv) {
    if (argc != 3) {
        std::fprintf(stderr, "usage: tiny-host PROFILE-FOLDER STATE-FOLDER\n");
        return 2;
    }
    px::system::startHost(argv[1], argv[2]);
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
