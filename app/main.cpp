#include <cstdio>

int main(int argc, char** argv) {
    std::puts("Zorbello runs headless for now: the window comes with the drawing layer.");
    return 0;
}
