// A date-time taken apart into its calendar fields, for readable comparisons in tests.
#pragma once

#include <ostream>

#include "VLDateTime.h"

struct VLTestFields {
    int y, m, d, h = 0, n = 0, s = 0, z = 0;
    bool operator==(const VLTestFields&) const = default;
};

inline VLTestFields VLTest_Decode(TDateTime dt)
{
    VLTestFields f{};
    DecodeDateTime(dt, f.y, f.m, f.d, f.h, f.n, f.s, f.z);
    return f;
}

inline std::ostream& operator<<(std::ostream& os, const VLTestFields& f)
{
    return os << f.y << '-' << f.m << '-' << f.d << ' ' << f.h << ':' << f.n << ':' << f.s << '.' << f.z;
}
