#include "appconnection/appconnectionModule.h"

#include <px/rt/ClassRegistry.h>

#include "appconnection/Logic/Connection/Base/QWAppResponse.h"
#include "appconnection/Logic/Connection/Base/QWConnectApplication.h"
#include "appconnection/Logic/Connection/Client/QWAppConnection.h"
#include "appconnection/Logic/Connection/Server/QWAppHandler.h"
#include "appconnection/Logic/Connection/Server/QWSchemeEngine.h"

namespace qxw::appconnection {

void registerClasses() {
    using px::rt::ClassBuilder;
    ClassBuilder<QWConnectApplication>("NSObject").registerClass();
    ClassBuilder<QWAppResponse>("NSObject").registerClass();
    ClassBuilder<QWAppHandler>("NSObject").registerClass();
    ClassBuilder<QWSchemeEngine>("NSObject").registerClass();
    ClassBuilder<QWAppConnection>("NSObject").registerClass();
}

}  // namespace qxw::appconnection
