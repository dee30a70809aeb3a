// The real-name flow's readers of server answers, from JSON text: the auth user-info content
// with its step configuration (and its encrypted fields under the local key) and the
// application's answer. No input may crash them; a text last step always reads as 1 to 3.
#include <cstdint>
#include <cstdlib>

#include <px/base/Json.h>
#include <px/rt/Model.h>

#include "FuzzSupport.h"

#include "safepay/RealNameAuth/Model/QXWalletAuthApplyResultModel.h"
#include "safepay/RealNameAuth/Model/QXWalletAuthUserModel.h"
#include "safepay/RealNameAuth/RealNameAuthClasses.h"
#include "security/Utils/Encrypt/LibPolarssl/TulvanWalletEncrypt.h"

using namespace px;
using namespace qxw;

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    const std::string folder = fuzz::useLocalKey();
    qxw::TulvanWalletEncrypt::initialize();
    if (!folder.empty()) std::filesystem::remove_all(folder);
    if (qxw::TulvanWalletEncrypt::safePayLocalEncrypt("key").isEmpty()) __builtin_trap();
    registerRealNameAuthClasses();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size > (1u << 20)) return 0;
    Value v = JSONSerialization::JSONObjectWithData(Data(data, size), JSONSerialization::FragmentsAllowed);
    if (v.isNil()) return 0;
    auto user = QXWalletAuthUserModel::qxwt_modelWithDictionary(v);
    if (user) {
        if (!user->certificate_code_ec.isEmpty())
            user->certificate_code_ec = TulvanWalletEncrypt::safePayLocalDecrypt(user->certificate_code_ec);
        if (user->repair_data && !user->repair_data->mobile_num_ec.isEmpty())
            user->repair_data->mobile_num_ec =
                TulvanWalletEncrypt::safePayLocalDecrypt(user->repair_data->mobile_num_ec);
        if (auto info = user->pre_pass_info) {
            (void)info->needStep();
            if (v["pre_pass_info"]["last_step"].isString() && (info->last_step < 1 || info->last_step > 3))
                std::abort();
        }
    }
    (void)px::rt::modelWithDictionary<QXWalletAuthApplyResultModel>(v["content"]);
    return 0;
}
