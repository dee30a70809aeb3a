#include <px/system/HostStart.h>

#include <filesystem>

#include <px/base/Exception.h>
#include <px/base/Format.h>
#include <px/system/Device.h>

#include "SystemFiles.h"

namespace fs = std::filesystem;

namespace px::system {

Session& startHost(const String& profileFolder, const String& stateFolder, const HostStartOptions& options) {
    if (profileFolder.isEmpty()) throw Exception(kInvalidArgumentException, "no profile folder given");
    if (stateFolder.isEmpty()) throw Exception(kInvalidArgumentException, "no state folder given");
    if (!fs::is_directory(profileFolder.utf8()))
        throw Exception(kInvalidArgumentException, format("the profile folder %@ does not exist", profileFolder));
    if (Session::isRunning()) throw Exception(kInternalInconsistencyException, "a session is running already");

    const fs::path state(stateFolder.utf8());
    const Dictionary facts =
        detail::readPropertyListDictionary(String((fs::path(profileFolder.utf8()) / "device.plist").string()));
    AppRef app = App::createFromBundle(profileFolder, String((state / "sandbox").string()));
    if (options.app) app = options.app(app);
    if (!app) throw Exception(kInvalidArgumentException, "the host gave no app");
    DeviceRef device = Device::create(String((state / "device").string()), facts);
    // Starting the session makes this thread the main thread.
    return Session::start(std::move(device), std::move(app));
}

}  // namespace px::system
