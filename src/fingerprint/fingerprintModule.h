#pragma once

namespace qxw::fingerprint {
// Registers the module's classes with the class registry.
void registerClasses();
}  // namespace qxw::fingerprint
