#pragma once

namespace qxw::security {
// Registers the module's classes with the class registry.
void registerClasses();
}  // namespace qxw::security
