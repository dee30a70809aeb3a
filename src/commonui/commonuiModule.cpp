#include "commonui/commonuiModule.h"

namespace qxw::commonui {
void registerClasses() {}
}
