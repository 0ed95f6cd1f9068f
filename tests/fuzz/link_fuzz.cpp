// The link fed arbitrary byte streams through its port, in arbitrary splits across ticks and in
// every transfer mode, with a simulated unit's true answers mixed in so that whole transfers
// happen, while the user starts transfers, programs the flagged blocks, edits the image (and has
// it programmed at once) and changes the port. The stream it was fed is the evidence: an OK needs
// the frames that justify it.
#include <algorithm>
#include <array>
#include <cstring>
#include <deque>
#include <span>
#include <vector>

#include "image/pages.h"
#include "lang/text_table.h"
#include "link/live_marks.h"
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

    std::deque<uint8_t> now; // bytes waiting this tick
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
    const std::string saving = texts[TextSaving];

    SimUnit unit;
    ParamImage image = unit.memory;
    const uint8_t first = in.next();
    if (first & 1)
        image.setByte(100, static_cast<uint8_t>(image.byte(100) ^ 0x01));
    // The page whose live marks each tick searches, from the same byte.
    static constexpr uint16_t kAxes[] = {365, 380, 395, 410, 425, 440, 455, 470, 485};
    MarkPageState page;
    page.CurrentPage = (first >> 1) % kPageCount;
    page.AxisOffset = kAxes[(first >> 3) % 9];
    page.MsDisplay = (first & 0x80) != 0;

    FuzzPort port;
    UnitLink link(image, port, texts);
    LiveState live;
    LivePositions positions;
    int validations = 0;
    link.hooks.checkParamLimits = [&] { ++validations; };
    link.hooks.parseMonitorFrame = [&](const uint8_t* f) {
        FUZZ_CHECK(f[0] == kMonitorReply && FrameIsGood(f), "a bad frame reached the monitor decoder");
        if (auto r = ParseMonitorFrame(std::span<const uint8_t>(f, kFrameSize), image, texts, {}, live)) {
            live = r->live;
            link.UnitSaveCountdown = live.UnitSaveCountdown;
        }
    };
    link.hooks.updateLiveMarks = [&] {
        const LiveMarks marks = UpdateLiveMarks(image, page, live, positions);
        positions = marks.positions;
        auto row = [](uint16_t r) { return r < 10 || r == kNoRow; };
        FUZZ_CHECK(positions.LiveColumn < 15 && positions.LivePositionColumnA < 15 &&
                       positions.LivePositionColumnB < 15 && row(positions.LiveTpsRow) && row(positions.LiveIapRow),
                   "a live mark outside the grid");
    };
    link.FormCreate();

    std::vector<uint8_t> fed;
    std::vector<uint8_t> nextTick; // the rest of a split reply
    // Where in the stream the link had got to: bytes still waiting in the port count as later.
    auto consumed = [&] { return fed.size() - port.now.size(); };
    size_t readFrom = 0, verifyFrom = 0, programFrom = 0;
    // The blocks a Program run owes the unit (flagged at its start or during it) and where each
    // block's last edit stands in the stream.
    std::array<bool, 20> owed{};
    std::array<size_t, 20> changedAt{};
    bool doneJustified = false; // the ProgramDone in force came with an OK that was judged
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
    // StartProgramming as the Program command and the undo ring call it: a run already under
    // way goes on owing what it owed.
    auto startProgramming = [&](bool command) {
        const bool goingOn = link.TransferMode == ModeProgram && !command;
        if (command)
            link.MenuProgramClick();
        else
            link.StartProgramming();
        if (link.TransferMode != ModeProgram)
            return;
        if (!goingOn) {
            owed.fill(false);
            programFrom = consumed();
        }
        for (size_t b = 0; b < owed.size(); ++b)
            owed[b] = owed[b] || link.BlockToProgram[b] != 0;
    };
    // The unit holds the image as it stands: each block received equal to it since the Verify began.
    auto verifyJustified = [&](const char* what) {
        for (int b = 1; b <= kBlockCount; ++b)
            FUZZ_CHECK(FedFrame(fed, verifyFrom, static_cast<uint8_t>(0xC0 | b), image.block(b), b == 1), what);
    };
    // Every block the run owed was echoed equal to the image after its last edit.
    auto programJustified = [&] {
        for (int b = 1; b <= kBlockCount; ++b)
            if (owed[static_cast<size_t>(b)])
                FUZZ_CHECK(FedFrame(fed, std::max(programFrom, changedAt[static_cast<size_t>(b)]),
                                    static_cast<uint8_t>(0x80 | b), image.block(b), false),
                           "Program device: OK without every block echoed equal to the image after its last edit");
    };

    for (int step = 0; step < 600 && !in.empty(); ++step) {
        const uint8_t op = in.next();
        switch (op % 8) {
        case 0: { // the user acts
            const int road = (op >> 3) & 0x0F;
            if (road == 0) { // starts a transfer (or, in the middle of one, presses again)
                const int which = in.next() % 3;
                link.liveTuning = (op & 0x80) != 0;
                // Bytes still waiting in the port are read by the new transfer: they count for it.
                if (which == 0) {
                    link.MenuReadClick();
                    readFrom = consumed();
                } else if (which == 1) {
                    link.MenuVerifyClick();
                    verifyFrom = consumed();
                } else {
                    startProgramming(true);
                }
            } else if (road % 3 == 0) { // an edit, committed as the undo ring does: its block is flagged
                const int at = (in.next() << 8 | in.next()) % kImageSize;
                const uint8_t value = in.next();
                const int b = at / kFrameData + 1;
                if (image.byte(at) != value) {
                    image.setByte(at, value);
                    link.BlockToProgram[static_cast<size_t>(b)] = 1;
                    changedAt[static_cast<size_t>(b)] = consumed();
                    if (link.TransferMode == ModeProgram)
                        owed[static_cast<size_t>(b)] = true;
                    if (op & 0x80) { // programming at once after each change
                        if (!link.identityConfirmed)
                            link.BlockToProgram[0] = 1;
                        startProgramming(false);
                    }
                }
            } else if (road % 3 == 1) { // the flagged blocks programmed, without touching the Verify flag
                const uint32_t mask = static_cast<uint32_t>(in.next()) | static_cast<uint32_t>(in.next()) << 8 |
                                      static_cast<uint32_t>(in.next()) << 16;
                for (size_t b = 0; b < link.BlockToProgram.size(); ++b)
                    if (mask >> b & 1)
                        link.BlockToProgram[b] = 1;
                startProgramming(false);
            } else { // a port menu item, or none of them
                link.MenuCom1Click(in.next() % (kComMenuItems + 2));
            }
            (void)link.TakeMessages();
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
            if (what % 3 == 0)
                unit.id[kIdProtocolVersion] = (what & 4) ? 72 : kProgramVersion;
            else if (what % 3 == 1)
                unit.id[kIdReadPermission] = (what & 4) ? 0 : 1;
            else
                unit.memory.setByte(in.next() * 11 % kImageSize, in.next());
            continue;
        }
        }

        const ParamImage before = image;
        const uint16_t modeBefore = link.TransferMode;
        const int validationsBefore = validations;
        const std::string captionBefore = link.status.statusCaption;
        const uint8_t doneBefore = link.ProgramDone;
        nowUs += 55000;
        link.Timer1Timer();
        (void)link.TakeMessages();
        port.hungUp = false;
        // A Verify that follows a Read or a Program began in this tick, after what it read.
        if (link.TransferMode == ModeVerify && modeBefore != ModeVerify)
            verifyFrom = consumed();

        if (!(image == before)) {
            FUZZ_CHECK(modeBefore == ModeRead && link.TransferMode != ModeRead && validations > validationsBefore,
                       "the image changed other than at the end of a Read");
            for (int b = 1; b <= kBlockCount; ++b)
                FUZZ_CHECK(FedFrame(fed, readFrom, static_cast<uint8_t>(0xC0 | b), image.block(b), false),
                           "a Read applied a block the unit never sent");
        }
        // A programming is done: without a Verify (judged by its echoes) or once its Verify
        // completes (a failed Verify takes ProgramDone back). The unit's save display may hide
        // the OK now and give it back later.
        if (link.ProgramDone && !doneBefore && link.TransferMode == ModeIdle) {
            programJustified();
            doneJustified = true;
        }
        if (link.ProgramDone && modeBefore == ModeVerify && link.TransferMode == ModeIdle) {
            verifyJustified("a Program's Verify completed without every block received equal to the image as "
                            "it stands");
            doneJustified = true;
        }
        const std::string& caption = link.status.statusCaption;
        const bool newOk = (caption == verifyOk || caption == programOk) &&
                           (caption != captionBefore || modeBefore != link.TransferMode);
        if (newOk && caption == verifyOk)
            verifyJustified("Verify: OK without every block received equal to the image as it stands");
        else if (newOk)
            FUZZ_CHECK(doneJustified, "Program device: OK with no programming that earned it");
        if (caption == saving && captionBefore != saving)
            FUZZ_CHECK(link.UnitSaveCountdown > 0 && link.TransferMode == ModeIdle,
                       "Saving: shown with no save running or during a transfer");
        if (link.ProgramDone == 0)
            doneJustified = false;

        if (!nextTick.empty()) {
            feed(nextTick);
            nextTick.clear();
        }
    }
    link.FormClose();
    return 0;
}
