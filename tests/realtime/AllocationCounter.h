#pragma once

// Counts heap allocations (malloc and friends, which operator new and JUCE's HeapBlock use) made on
// the calling thread while an instance is alive.
class AllocationCounter
{
public:
    AllocationCounter();
    ~AllocationCounter();

    long count() const;

    // False in sanitizer builds, whose runtime owns the allocation functions.
    static bool isAvailable();

#ifdef _WIN32
private:
    long allocations = 0;
#endif
};
