#pragma once

namespace qxw {
// Registers the classes of every module linked into the SDK.
void registerAll();
// Adds the wallet's embedded login: a host that ships it calls this after registerAll(), before the
// SDK starts; the wallet then logs its user in through the account pages instead of the host.
void registerEmbeddedLogin();
}  // namespace qxw
