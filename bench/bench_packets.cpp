// Building, checksumming and checking packets: how many per second, and proof that no
// packet costs a heap allocation (global operator new is counted in this program).
#include <atomic>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <new>

#include "VLBenchReport.h"
#include "VLPkt.h"

namespace {
std::atomic<long long> gAllocs{0};
}

void* operator new(std::size_t n)
{
    ++gAllocs;
    if (void* p = std::malloc(n ? n : 1))
        return p;
    throw std::bad_alloc();
}
void* operator new[](std::size_t n)
{
    return operator new(n);
}
void operator delete(void* p) noexcept { std::free(p); }
void operator delete[](void* p) noexcept { std::free(p); }
void operator delete(void* p, std::size_t) noexcept { std::free(p); }
void operator delete[](void* p, std::size_t) noexcept { std::free(p); }

namespace {

volatile uint32_t gSink;

// One request and its echo as a reply: build, checksum, receive byte-wise, validate, read.
uint32_t OnePacket(TVLPktOUT& out, TVLPktIN& in, uint32_t i)
{
    const uint32_t len = 6 + (i % 1100);  // both the normal and the extended form
    out.CreatePkt(len, false);
    out.InsertCommand(0x84);
    out.InsertLongint(0, int32_t(i));
    out.InsertWord(4, uint16_t(i));
    out.InsertCheckSum();
    in.Clear();
    in.What = TVLPktType::pkData;
    for (uint32_t k = 0; k < out.iSizeMax; ++k)
        in.InsertByte(out.Data[k]);
    return in.IsValid() ? uint32_t(in.GetLongint(0)) + in.GetWord(4) : 0;
}

// The floor of the same work: clearing both buffers and summing the bytes by hand.
uint32_t Baseline(uint8_t* a, uint8_t* b, uint32_t i)
{
    const uint32_t len = 6 + (i % 1100) + 8;
    std::memset(a, 0, VL_PKT_SIZE);
    std::memset(b, 0, VL_PKT_SIZE);
    a[1] = uint8_t(i);
    uint8_t s = 0;
    for (uint32_t k = 0; k < len; ++k) {
        b[k] = a[k];
        s = uint8_t(s + b[k]);
    }
    return s;
}

}  // namespace

int main()
{
    auto out = std::make_unique<TVLPktOUT>();
    auto in = std::make_unique<TVLPktIN>();
    out->SetUseChecksum(true);
    out->SetSTXByte(STX);
    in->SetUseChecksum(true);
    auto a = std::make_unique<uint8_t[]>(VL_PKT_SIZE);
    auto b = std::make_unique<uint8_t[]>(VL_PKT_SIZE);

    const uint32_t N = 20000;
    const long long before = gAllocs.load();
    const double secs = VLBench_Seconds([&] {
        uint32_t acc = 0;
        for (uint32_t i = 0; i < N; ++i)
            acc += OnePacket(*out, *in, i);
        gSink = acc;
    });
    const long long allocs = gAllocs.load() - before;
    const double base = VLBench_Seconds([&] {
        uint32_t acc = 0;
        for (uint32_t i = 0; i < N; ++i)
            acc += Baseline(a.get(), b.get(), i);
        gSink = acc;
    });

    VLBench_Report("packets_allocs_per_packet", double(allocs) / (3.0 * N), "allocs");
    VLBench_Report("packets_per_second", N / secs, "1/s");
    VLBench_Report("packets_vs_memset_ratio", secs / base, "x");
    return allocs == 0 ? 0 : 1;
}
