// Starts a program with $BAY_BENCH_T0_NS set to the CLOCK_MONOTONIC time just before it is
// started, so that the program can tell how long it took to its first drawn frame.
//
//   launch PROGRAM [ARGUMENTS...]
#include <unistd.h>

#include <cstdio>
#include <ctime>
#include <string>

int main(int argc, char** argv) {
    if (argc < 2) {
        std::fprintf(stderr, "usage: launch PROGRAM [ARGUMENTS...]\n");
        return 64;
    }
    timespec t{};
    clock_gettime(CLOCK_MONOTONIC, &t);
    std::string ns = std::to_string(static_cast<long long>(t.tv_sec) * 1'000'000'000LL + t.tv_nsec);
    setenv("BAY_BENCH_T0_NS", ns.c_str(), 1);
    execvp(argv[1], argv + 1);
    std::perror("launch");
    return 127;
}
