#include "appconnection/appconnectionModule.h"

namespace qxw::appconnection {
void registerClasses() {}
}
