#include <cstdio>

int main() {
    std::puts("tinyclinic: the window arrives with the renderer; nothing to show yet.");
    return 0;
}
