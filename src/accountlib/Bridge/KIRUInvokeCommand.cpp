#include "accountlib/Bridge/KIRUInvokeCommand.h"

namespace qxw {

std::shared_ptr<KIRUInvokeCommand> KIRUInvokeCommand::create() {
    return std::shared_ptr<KIRUInvokeCommand>(new KIRUInvokeCommand());
}

std::shared_ptr<KIRUInvokeCommand> KIRUInvokeCommand::create(const px::String& command,
                                                             const std::shared_ptr<px::MutableDictionary>& paramsInfo,
                                                             const px::String& callBackId) {
    auto c = create();
    c->command = command;
    c->paramsInfo = paramsInfo;
    c->callBackId = callBackId;
    return c;
}

}  // namespace qxw
