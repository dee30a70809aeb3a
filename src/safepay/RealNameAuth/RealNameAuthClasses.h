#pragma once

namespace qxw {

// Registers the real-name flow's classes (models, requests, manager, screens and views).
void registerRealNameAuthClasses();

}  // namespace qxw
