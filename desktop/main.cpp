#include <cstdio>
#include <cstring>

int main(int argc, char** argv) {
    for (int i = 1; i < argc; ++i) {
        if (std::strcmp(argv[i], "--headless") == 0) {
            std::puts("lumivale: headless run finished");
            return 0;
        }
    }
    std::puts("lumivale: no scene to show yet");
    return 0;
}
