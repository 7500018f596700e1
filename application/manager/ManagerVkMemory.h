// The figures of the admin window: the machine's memory status and the process's heap
// status, from what Linux tells (/proc/meminfo, /proc/self/status, mallinfo2); a
// figure Linux has no counterpart for is 0.
#pragma once

#include <QString>
#include <QStringList>
#include <array>

constexpr int MANAGER_MEMORY_FIGURES = 8;
constexpr int MANAGER_HEAP_FIGURES = 10;

struct TManagerMemoryStatus {
    // Length, MemoryLoad (percent in use), Total Physical, Available Physical, Total
    // Pagefile, Available Pagefile, TotalVirtual, Available Virtual (bytes).
    std::array<quint64, MANAGER_MEMORY_FIGURES> Memory{};
    // TotalAddSpace, TotalUncommited, TotalCommited, TotalAllocated, TotalFree,
    // FreeSmall, FreeBig, Unused, Overhead, HeapErrorCode (bytes, the code a number).
    std::array<quint64, MANAGER_HEAP_FIGURES> Heap{};
};

const QStringList& ManagerMemoryCaptions();
const QStringList& ManagerHeapCaptions();

// From the texts of /proc/meminfo and /proc/self/status (either may be empty: its
// figures are 0) and the heap of this process.
TManagerMemoryStatus ManagerMemoryStatusOf(const QByteArray& meminfo, const QByteArray& selfStatus);
// The same from the files of this machine.
TManagerMemoryStatus CalcMemory();
