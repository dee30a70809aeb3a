#pragma once

namespace qxw::commonui {
// Registers the module's classes with the class registry.
void registerClasses();
}  // namespace qxw::commonui
