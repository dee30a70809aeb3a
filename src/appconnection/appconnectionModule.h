#pragma once

namespace qxw::appconnection {
// Registers the module's classes with the class registry.
void registerClasses();
}  // namespace qxw::appconnection
