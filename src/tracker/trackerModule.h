#pragma once

namespace qxw::tracker {
// Registers the module's classes with the class registry.
void registerClasses();
}  // namespace qxw::tracker
