#pragma once
#include <px/base/Value.h>

namespace qxw::otpsettings {

// The token settings of the build: the property list "otp" in the SDK's resource bundle.
inline constexpr const char* kSettingsName = "otp";
// The HTTPS page whose "Date" header the clock synchronisation reads.
inline constexpr const char* kTimeSyncURL = "timeSyncURL";
// The offline code's exchange of positions 1 to 6: six digits, a permutation of 1…6; the digit
// at index i names the position whose character goes to position i + 1.
inline constexpr const char* kOfflineCodePermutation = "offlineCodePermutation";
// The offline check secret: three lower-case hex pieces (24, 32, 32 digits) scrambled with a key
// of 25 lower-case letters.
inline constexpr const char* kOfflineCheckPieces = "offlineCheckPieces";
inline constexpr const char* kOfflineCheckKey = "offlineCheckKey";

// The setting's value (nil when the settings or the key are missing).
px::Value value(const char* key);

}  // namespace qxw::otpsettings
