// The link fed arbitrary byte streams through its port, in arbitrary splits across ticks and in
// every transfer mode, with a simulated unit's true answers mixed in so that whole transfers
// happen. The stream it was fed is the evidence: an OK needs the frames that justify it.
#include <cstring>
#include <deque>
#include <span>
#include <vector>

#include "lang/text_table.h"
#include "link/monitor.h"
#include "link/sim_unit.h"
#include "link/unit_link.h"
#include "tests/core/link_test_texts.h"
#include "tests/fuzz/fuzz_checks.h"
#include "tests/fuzz/fuzz_input.h"

using namespace korvane;

namespace {

class FuzzPort : public UnitPort {
public:
    bool open(int) override { return open_ = true; }
    void close() override { open_ = false; }
    bool isOpen() const override { return open_; }
    int waiting() override { return hungUp ? -1 : static_cast<int>(now.size()); }
    int read(uint8_t* dst, int max) override
    {
        int n = 0;
        while (n < max && !now.empty()) {
            dst[n++] = now.front();
            now.pop_front();
        }
        return n;
    }
    bool write(const uint8_t* src, int count, int) override
    {
        if (count == kFrameSize)
            std::memcpy(lastRequest.data(), src, kFrameSize);
        return true;
    }
    void purge(bool input, bool) override
    {
        if (input)
            now.clear();
    }

    std::deque<uint8_t> now;     // bytes waiting this tick
    UnitFrame lastRequest{};
    bool hungUp = false;

private:
    bool open_ = false;
};

// A good frame with `cmd` whose data equal `want` (ReadLock aside in block 1) was fed since `from`.
bool FedFrame(const std::vector<uint8_t>& fed, size_t from, uint8_t cmd, const uint8_t* want, bool skipLock)
{
    for (size_t i = from; i + kFrameSize <= fed.size(); ++i) {
        if (fed[i] != cmd || !FrameIsGood(&fed[i]))
            continue;
        bool same = true;
        for (int k = 0; k < kFrameData && same; ++k)
            same = (skipLock && k == field::bReadLock) || fed[i + 1 + static_cast<size_t>(k)] == want[k];
        if (same)
            return true;
    }
    return false;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    fuzz::Bytes in(data, size);
    TextTable texts;
    FillEnglish(texts);
    const std::string verifyOk = texts[TextVerify] + " OK";
    const std::string programOk = texts[TextProgramDevice] + " OK";

    SimUnit unit;
    ParamImage image = unit.memory;
    if (in.next() & 1)
        image.setByte(100, static_cast<uint8_t>(image.byte(100) ^ 0x01));
    FuzzPort port;
    UnitLink link(image, port, texts);
    LiveState live;
    int validations = 0;
    link.hooks.checkParamLimits = [&] { ++validations; };
    link.hooks.parseMonitorFrame = [&](const uint8_t* f) {
        FUZZ_CHECK(f[0] == kMonitorReply && FrameIsGood(f), "a bad frame reached the monitor decoder");
        if (auto r = ParseMonitorFrame(std::span<const uint8_t>(f, kFrameSize), image, texts, {}, live))
            live = r->live;
    };
    link.FormCreate();

    std::vector<uint8_t> fed;
    std::vector<uint8_t> nextTick; // the rest of a split reply
    size_t transferFrom = 0;
    double nowUs = 0;
    auto reply = [&] {
        std::vector<uint8_t> out;
        for (const SimChunk& c : unit.OnRequest(port.lastRequest, nowUs).chunks)
            out.insert(out.end(), c.bytes.begin(), c.bytes.end());
        return out;
    };
    auto feed = [&](const std::vector<uint8_t>& b) {
        port.now.insert(port.now.end(), b.begin(), b.end());
        fed.insert(fed.end(), b.begin(), b.end());
    };

    for (int step = 0; step < 600 && !in.empty(); ++step) {
        const uint8_t op = in.next();
        switch (op % 8) {
        case 0: { // the user starts a transfer (or, in the middle of one, presses again)
            const int which = in.next() % 3;
            link.liveTuning = (op & 0x80) != 0;
            // Bytes still waiting in the port are read by the new transfer: they count for it.
            transferFrom = fed.size() - port.now.size();
            if (which == 0) link.MenuReadClick();
            else if (which == 1) link.MenuVerifyClick();
            else link.MenuProgramClick();
            continue;
        }
        case 1: feed(reply()); break;
        case 2: { // raw bytes
            size_t n = in.next() % 160;
            const uint8_t* p = in.take(n);
            feed({p, p + n});
            break;
        }
        case 3: { // a true reply with one byte changed, resealed or not
            std::vector<uint8_t> r = reply();
            if (!r.empty()) {
                const size_t at = in.next() % r.size();
                r[at] ^= in.next() | 1;
                if ((op & 0x80) && r.size() >= static_cast<size_t>(kFrameSize))
                    r[kFrameSize - 1] = FrameCheckByte(r.data());
            }
            feed(r);
            break;
        }
        case 4: { // a true reply split across two ticks
            std::vector<uint8_t> r = reply();
            const size_t cut = r.empty() ? 0 : in.next() % r.size();
            feed({r.begin(), r.begin() + static_cast<long>(cut)});
            nextTick.assign(r.begin() + static_cast<long>(cut), r.end());
            break;
        }
        case 5: break; // a quiet tick
        case 6: port.hungUp = true; break;
        case 7: { // the unit changes: version, read permission or memory
            const uint8_t what = in.next();
            if (what % 3 == 0) unit.id[kIdProtocolVersion] = (what & 4) ? 72 : kProgramVersion;
            else if (what % 3 == 1) unit.id[kIdReadPermission] = (what & 4) ? 0 : 1;
            else unit.memory.setByte(in.next() * 11 % kImageSize, in.next());
            continue;
        }
        }

        const ParamImage before = image;
        const uint16_t modeBefore = link.TransferMode;
        const int validationsBefore = validations;
        const std::string captionBefore = link.status.hlaseniCaption;
        nowUs += 55000;
        link.Timer1Timer();
        (void)link.TakeMessages();
        port.hungUp = false;
        if (!nextTick.empty()) {
            feed(nextTick);
            nextTick.clear();
        }

        if (!(image == before)) {
            FUZZ_CHECK(modeBefore == ModeRead && link.TransferMode != ModeRead &&
                           validations > validationsBefore,
                       "the image changed other than at the end of a Read");
            for (int b = 1; b <= kBlockCount; ++b)
                FUZZ_CHECK(FedFrame(fed, transferFrom, static_cast<uint8_t>(0xC0 | b), image.block(b), false),
                           "a Read applied a block the unit never sent");
        }
        const std::string& caption = link.status.hlaseniCaption;
        if (caption == verifyOk && captionBefore != verifyOk) {
            for (int b = 1; b <= kBlockCount; ++b)
                FUZZ_CHECK(FedFrame(fed, transferFrom, static_cast<uint8_t>(0xC0 | b), image.block(b), b == 1),
                           "Verify: OK without every block equal to the image");
        }
        if (caption == programOk && captionBefore != programOk) {
            for (int b = 1; b <= kBlockCount; ++b)
                FUZZ_CHECK(FedFrame(fed, transferFrom, static_cast<uint8_t>(0x80 | b), image.block(b), false),
                           "Program device: OK without every echo equal to what was sent");
        }
    }
    link.FormClose();
    return 0;
}
