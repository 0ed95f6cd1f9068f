#pragma once
#include <array>
#include <cstdint>
#include <string>
#include "image/param_image.h"

namespace korvane {

constexpr int kFrameSize = 152; // command byte, 150 data bytes, check byte
constexpr int kFrameData = 150;
constexpr int kRxBufferSize = 15000;

constexpr uint8_t kWriteBlock = 0x00; // + block number
constexpr uint8_t kReadBlock = 0x40;  // + block number
constexpr uint8_t kMonitorRequest = 0x30;
constexpr uint8_t kMonitorReply = 0xB0;
constexpr uint8_t kReplyBit = 0x80;

using UnitFrame = std::array<uint8_t, kFrameSize>;

// 0xFF XOR bytes 0..150: what byte 151 must hold.
uint8_t FrameCheckByte(const uint8_t* frame);
// A frame is good when 0xFF XOR all 152 bytes is 0.
bool FrameIsGood(const uint8_t* frame);
// Fills byte 151 of a frame whose bytes 0..150 are set.
void SealFrame(UnitFrame& frame);

// The data of a block request: image block n unless the transfer is a Read or n is 0.
UnitFrame BuildBlockRequest(uint8_t command, bool readTransfer, const ParamImage& image);
// The idle monitor request; with live tuning on it carries the tuning settings of the image.
UnitFrame BuildMonitorRequest(bool liveTuning, const ParamImage& image);

struct UnitIdTexts {
    std::string name; // up to 30 characters, 8-bit text from the unit
    std::string date; // dd.mm.20yy
    std::string time; // hh:mm
};

// Identification block bytes (block byte k = frame byte k + 1).
constexpr int kIdReadPermission = 9;
constexpr int kIdProtocolVersion = 10;
constexpr int kIdNameStart = 16;
constexpr int kIdNameLength = 30;

UnitIdTexts DecodeUnitIdBlock(const std::array<uint8_t, kFrameData>& id);

} // namespace korvane
