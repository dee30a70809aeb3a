#pragma once
#include <px/base/Object.h>
#include <px/rt/ClassRegistry.h>
#include <px/base/String.h>

namespace qxw {

// Makes and starts, once, every class listed in "ServiceOnce.plist" of the resource bundle.
class QXWalletRunServiceOnce : public px::Object {
    PX_CLASS("QXWalletRunServiceOnce")
    // In file order: each entry's "class" is instantiated; one that adopts QXWalletService
    // is sent start(). Nothing is kept: a service that must live on registers itself.
    static void runAllService();
    // Sends "load" to every registered class that declares it (the launch's class loading).
    static void loadClasses();
    // The path of "ServiceOnce.plist"; nil without the bundle or the file.
    static px::String configPath();

protected:
    QXWalletRunServiceOnce() = default;
};

}  // namespace qxw
