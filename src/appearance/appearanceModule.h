#pragma once

namespace qxw::appearance {
// Registers the module's classes with the class registry.
void registerClasses();
}  // namespace qxw::appearance
