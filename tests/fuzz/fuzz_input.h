#pragma once
// Small helpers the drivers share to take decisions from the input without changing it.
#include <cstddef>
#include <cstdint>
#include <string_view>

namespace korvane::fuzz {

// FNV-1a: the drivers derive their start state from the input, so a seed file stays exactly what
// the program writes.
inline uint32_t Hash(std::string_view s)
{
    uint32_t h = 2166136261u;
    for (char c : s)
        h = (h ^ static_cast<uint8_t>(c)) * 16777619u;
    return h;
}

// Reads the input a byte at a time; zeros once it is used up.
class Bytes {
public:
    Bytes(const uint8_t* data, size_t size) : p_(data), end_(data + size) {}
    bool empty() const { return p_ == end_; }
    size_t left() const { return static_cast<size_t>(end_ - p_); }
    uint8_t next() { return p_ < end_ ? *p_++ : 0; }
    const uint8_t* take(size_t& n)
    {
        if (n > left())
            n = left();
        const uint8_t* at = p_;
        p_ += n;
        return at;
    }

private:
    const uint8_t* p_;
    const uint8_t* end_;
};

} // namespace korvane::fuzz
