#pragma once

namespace qxw::safepay {
// Registers the module's classes with the class registry.
void registerClasses();
}  // namespace qxw::safepay
