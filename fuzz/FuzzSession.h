#pragma once
#include <cstdlib>
#include <filesystem>
#include <string>
#include <system_error>

#include <px/system/App.h>
#include <px/system/Device.h>
#include <px/system/Session.h>

namespace fuzz {
// An app session for the fuzzing process (a device and an app in a fresh temporary folder,
// removed at exit), as the SDK always runs in one: readers that reach the launch's shared objects
// (the pay main manager, the memory cache) need it. Call it from LLVMFuzzerInitialize.
inline void startSession() {
    namespace fs = std::filesystem;
    static std::string root = (fs::temp_directory_path() / "qxw-fuzz-session-XXXXXX").string();
    if (!::mkdtemp(root.data())) std::abort();
    const fs::path bundle = fs::path(root) / "bundles" / "fuzz.app";
    fs::create_directories(bundle);
    auto device = px::system::Device::create((fs::path(root) / "device").string(), px::Dictionary());
    auto app = px::system::App::create(
        px::Dictionary{{px::system::kInfoIdentifier, "com.tulvan.fuzzhost"}, {px::system::kInfoVersion, "1"}},
        (fs::path(root) / "sandbox").string(), bundle.string(), px::String("TEAM"));
    px::system::Session::start(device, app);
    std::atexit([] {
        std::error_code ec;
        fs::remove_all(root, ec);
    });
}
}  // namespace fuzz
