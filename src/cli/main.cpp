// SPDX-License-Identifier: MIT
#include <cstdio>

int main() {
    std::puts("lexivane-cli");
    return 0;
}
