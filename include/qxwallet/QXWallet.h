#pragma once

namespace qxw {
// Registers the classes of every module linked into the SDK.
void registerAll();
}  // namespace qxw
