#pragma once

namespace qxw {

// The server environment in force for this launch: 0 the normal one, 1 the custom one of the
// developer settings. 0 at the start of every launch; set by the host configuration at start.
int QXWalletGlobalEnviroment();
void QXWalletChangeEnviroment(int enviroment);
// YES when the normal environment is in force.
bool IS_QXWalletNormalEnviroment();

}  // namespace qxw
