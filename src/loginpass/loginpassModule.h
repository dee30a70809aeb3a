#pragma once

namespace qxw::loginpass {
// Registers the module's classes with the class registry.
void registerClasses();
// Registers the wallet's embedded login (its service and screens); from then on the wallet logs
// its user in itself instead of asking the host.
void registerEmbeddedLogin();
}  // namespace qxw::loginpass
