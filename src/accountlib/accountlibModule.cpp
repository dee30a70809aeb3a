#include "accountlib/accountlibModule.h"

namespace qxw::accountlib {
void registerClasses() {}
}  // namespace qxw::accountlib
