#pragma once

#include <cstddef>

// Counts heap allocations made through the global operator new on the calling thread
// while a scope is open, so tests can prove that a block callback allocates nothing.
namespace testsupport
{
class ScopedAllocationCounter
{
public:
    ScopedAllocationCounter();
    ~ScopedAllocationCounter();

    std::size_t count() const;

private:
    std::size_t startCount;
};
} // namespace testsupport
