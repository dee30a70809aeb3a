#pragma once
#include <functional>

#include <px/base/String.h>
#include <px/system/App.h>
#include <px/system/Session.h>

namespace px::system {

// What a host may change in its start (startHost).
struct HostStartOptions {
    // Gives the app the session runs instead of the one made from the profile (e.g. the same
    // bundle with other Info values, for a second app of the team); unset keeps the profile's.
    std::function<AppRef(const AppRef& fromProfile)> app;
};

// Starts the platform for a host program, on the thread that runs its main loop:
//   1. that thread becomes the main thread (the main queue, the UI and every SDK callback);
//   2. the phone, a Device with the facts of <profileFolder>/device.plist (model, system name
//      and version, screen, identifier, carrier, camera frames ...; the defaults when the file
//      is absent); its own state (keychain, device key) lives in <stateFolder>/device;
//   3. the app, an App whose bundle folder is the profile folder (<profileFolder>/Info.plist
//      gives its Info values, Settings.bundle its developer settings); its sandbox (Documents,
//      Library, user defaults, cookies) is <stateFolder>/sandbox;
//   4. the session of that app on that device, which the SDK's singletons live in.
// Both folders of the state are made when missing; what they hold survives the program, as a
// phone's storage does. End the session (`session().end()`) before the program exits.
// Answers the session. Throws px::Exception when either folder is not given, the profile has no
// Info.plist, a property list of it is malformed, or a session is running already.
Session& startHost(const String& profileFolder, const String& stateFolder, const HostStartOptions& options = {});

}  // namespace px::system
