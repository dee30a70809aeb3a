#pragma once
// The public header: hosts include it as <qxwallet/QXWalletNavigationLook.h>.
#include <qxwallet/QXWalletNavigationLook.h>
