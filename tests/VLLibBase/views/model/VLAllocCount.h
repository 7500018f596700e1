// Counts the heap allocations the calling thread makes while a counter is alive, so
// that a test can show that a routine run per record allocates nothing. Under the
// address sanitizer (the test build) every allocation counts, Qt's containers
// included; in other builds the program's operator new is counted.
#pragma once

class TVLAllocCount {
public:
    TVLAllocCount();
    ~TVLAllocCount();
    TVLAllocCount(const TVLAllocCount&) = delete;
    TVLAllocCount& operator=(const TVLAllocCount&) = delete;

    long Count() const;

private:
    long fStart;
};
