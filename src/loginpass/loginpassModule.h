#pragma once

namespace qxw::loginpass {
// Registers the module's classes with the class registry.
void registerClasses();
}  // namespace qxw::loginpass
