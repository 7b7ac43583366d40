#pragma once
// Little-endian 32-bit fields at fixed offsets of a record.

#include <cstdint>

namespace le {
inline int32_t get32(const char* p)
{
    const auto* u = reinterpret_cast<const unsigned char*>(p);
    return int32_t(uint32_t(u[0]) | uint32_t(u[1]) << 8 | uint32_t(u[2]) << 16 | uint32_t(u[3]) << 24);
}
inline void put32(char* p, int32_t v)
{
    const auto u = uint32_t(v);
    for (int i = 0; i < 4; ++i)
        p[i] = char((u >> (8 * i)) & 0xFF);
}
}  // namespace le
