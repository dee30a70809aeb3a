/*
 * Prints a notice and exits with status 0; no server is started.
 */
#include <cstdio>

int main() {
    std::printf("sandbox-server: no routes yet\n");
    return 0;
}
