#include "portal/portalModule.h"

namespace qxw::portal {
void registerClasses() {}
}
