#pragma once

namespace qxw::portal {
// Registers the module's classes with the class registry.
void registerClasses();
}  // namespace qxw::portal
