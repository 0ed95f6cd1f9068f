#pragma once
#include <array>
#include <cstddef>
#include <cstdint>

namespace korvane {

constexpr int kImageSize = 2850;
constexpr int kBlockSize = 150;
constexpr int kBlockCount = 19;     // image blocks 1..19; the unit's block 0 is its identification
constexpr int kProgramVersion = 73; // program, unit and parameter file must share it

// The unit's parameter memory as the program holds it. Words are little-endian and are always
// assembled from their two bytes, never read through a cast pointer.
struct ParamImage {
    std::array<uint8_t, kImageSize> bytes{};

    uint8_t byte(int n) const { return bytes[static_cast<size_t>(n)]; }
    void setByte(int n, uint8_t v) { bytes[static_cast<size_t>(n)] = v; }

    uint16_t word(int k) const
    {
        return static_cast<uint16_t>(bytes[static_cast<size_t>(2 * k)] |
                                     (bytes[static_cast<size_t>(2 * k + 1)] << 8));
    }
    void setWord(int k, uint16_t v)
    {
        bytes[static_cast<size_t>(2 * k)] = static_cast<uint8_t>(v & 0xFF);
        bytes[static_cast<size_t>(2 * k + 1)] = static_cast<uint8_t>(v >> 8);
    }

    // Block k (1..19) is bytes (k-1)*150 .. k*150-1.
    uint8_t* block(int k) { return bytes.data() + (k - 1) * kBlockSize; }
    const uint8_t* block(int k) const { return bytes.data() + (k - 1) * kBlockSize; }

    bool operator==(const ParamImage&) const = default;
};

constexpr int blockOfByte(int n) { return n / kBlockSize + 1; }

} // namespace korvane
