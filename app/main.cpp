#include <cstdio>
int main() {
    std::fputs("karven: not yet playable\n", stderr);
    return 1;
}
