/*
 * Builds and checks the fixed-size frames exchanged with the control unit and turns its
 * identification block into display text. Both request builders start from a zeroed frame, fill in
 * command and data, and seal last, because the check byte covers everything before it.
 */
#include "link/unit_frame.h"

#include <cstring>

namespace korvane {

uint8_t FrameCheckByte(const uint8_t* frame)
{
    // Starting from 0xFF makes an all-zero buffer fail the check; command 0x40 with zero data
    // gives 0xBF.
    uint8_t check = 0xFF;
    for (int i = 0; i < kFrameSize - 1; ++i)
        check ^= frame[i];
    return check;
}

bool FrameIsGood(const uint8_t* frame) { return FrameCheckByte(frame) == frame[kFrameSize - 1]; }

void SealFrame(UnitFrame& frame) { frame[kFrameSize - 1] = FrameCheckByte(frame.data()); }

UnitFrame BuildBlockRequest(uint8_t command, bool readTransfer, const ParamImage& image)
{
    UnitFrame f{};
    f[0] = command;
    // The low six bits are the block number, so 0x41 gives block 1. With readTransfer false, even
    // a read command carries the image block.
    const int block = command & 63;
    // Only image blocks 1..19 exist; anything else travels as zeros.
    if (!readTransfer && block >= 1 && block <= kBlockCount)
        std::memcpy(f.data() + 1, image.block(block), kFrameData);
    SealFrame(f);
    return f;
}

UnitFrame BuildMonitorRequest(bool liveTuning, const ParamImage& image)
{
    UnitFrame f{};
    f[0] = kMonitorRequest;
    if (liveTuning) {
        f[1] = 1;
        f[2] = image.byte(2650);
        f[3] = 0;
        f[4] = image.byte(2652); // word 1326 as stored, low byte first
        f[5] = image.byte(2653);
        for (int i = 0; i < 8; ++i)
            f[6 + i] = image.byte(2654 + i);
    }
    SealFrame(f);
    return f;
}

namespace {

std::string DigitPair(uint8_t v)
{
    // Two digits hold only for 0..99; 100 gives ":0", since nothing limits the value.
    std::string s;
    s += static_cast<char>(48 + v / 10);
    s += static_cast<char>(48 + v % 10);
    return s;
}

const char* MonthText(uint8_t code)
{
    switch (code) {
    case 25: return " 1";
    case 13: return " 2";
    case 32: return " 3";
    case 35: return " 4";
    case 39: return " 5";
    case 45: return " 6";
    case 43: return " 7";
    case 29: return " 8";
    case 40: return " 9";
    case 38: return "10";
    case 51: return "11";
    case 12: return "12";
    default: return "00";
    }
}

} // namespace

UnitIdTexts DecodeUnitIdBlock(const std::array<uint8_t, kFrameData>& id)
{
    UnitIdTexts t;
    // The type characters are text: a zero byte ends them, so no zero ever reaches a label
    // or a parameter file.
    for (int i = 0; i < 3 && id[static_cast<size_t>(i)] != 0; ++i)
        t.name += static_cast<char>(id[static_cast<size_t>(i)]);
    t.name += DigitPair(id[3]);

    std::string day = DigitPair(id[4]);
    // Single-digit days are padded with a space, matching the month texts: day 5, code 32, year 7
    // gives " 5. 3.2007".
    if (id[4] < 10)
        day[0] = ' ';
    t.date = day + "." + MonthText(id[5]) + ".20" + DigitPair(id[6]);
    t.time = DigitPair(id[7]) + ":" + DigitPair(id[8]);

    // A stored name replaces the type and version text entirely; it may fill all 30 bytes without
    // a terminating zero.
    if (id[kIdNameStart] != 0) {
        t.name.clear();
        for (int i = 0; i < kIdNameLength && id[kIdNameStart + i] != 0; ++i)
            t.name += static_cast<char>(id[kIdNameStart + i]);
    }
    return t;
}

} // namespace korvane
