#include "commonlogic/Utils/QXWalletGlobalEnviroment.h"

#include <atomic>
#include <memory>

#include <px/base/Object.h>
#include <px/system/Session.h>

namespace qxw {

namespace {

// The flag lives as long as the launch, like the rest of the process-wide state.
class EnviromentFlag : public px::Object {
public:
    static std::shared_ptr<EnviromentFlag> create() { return std::shared_ptr<EnviromentFlag>(new EnviromentFlag()); }
    std::atomic<int> value{0};

protected:
    EnviromentFlag() = default;
};

}  // namespace

int QXWalletGlobalEnviroment() { return px::system::session().singleton<EnviromentFlag>()->value.load(); }

void QXWalletChangeEnviroment(int enviroment) {
    px::system::session().singleton<EnviromentFlag>()->value.store(enviroment);
}

bool IS_QXWalletNormalEnviroment() { return QXWalletGlobalEnviroment() == 0; }

}  // namespace qxw
