#pragma once

namespace qxw::foundation {
// Registers the module's classes with the class registry.
void registerClasses();
}  // namespace qxw::foundation
