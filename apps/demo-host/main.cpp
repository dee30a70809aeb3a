#include <cstdio>

#include <px/base/Format.h>

#include "qxwallet/QXWallet.h"

int main() {
    qxw::registerAll();
    std::printf("%s\n", px::format("demo-host: SDK registered (%d modules)", 12).c_str());
    return 0;
}
