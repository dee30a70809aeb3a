#pragma once

namespace qxw::accountlib {
// Registers the module's classes with the class registry.
void registerClasses();
}  // namespace qxw::accountlib
