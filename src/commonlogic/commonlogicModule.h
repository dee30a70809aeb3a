#pragma once

namespace qxw::commonlogic {
// Registers the module's classes with the class registry.
void registerClasses();
}  // namespace qxw::commonlogic
