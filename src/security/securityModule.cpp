#include "security/securityModule.h"

namespace qxw::security {
void registerClasses() {}
}
