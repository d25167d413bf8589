// A Windows program that crashes: it reads through a null pointer after saying so.
#include <cstdio>

int main()
{
    std::puts("Reading through a null pointer.");
    std::fflush(stdout);
    volatile int* const nowhere = nullptr;
    return *nowhere;
}
