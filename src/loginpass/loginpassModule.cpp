#include "loginpass/loginpassModule.h"

namespace qxw::loginpass {
void registerClasses() {}
}  // namespace qxw::loginpass
