#pragma once
#include <array>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "image/param_image.h"
#include "lang/text_table.h"
#include "link/unit_frame.h"
#include "link/unit_port.h"

namespace korvane {

enum class StatusColour { BtnFace, Red };

constexpr int kGaugeMax = 20;     // CGaugeProgram.MaxValue
constexpr int kComMenuItems = 21; // "Com 1".."Com 20", "Com Auto"
constexpr int kComAuto = 20;
constexpr int kWriteDeadlineMs = 40; // a frame takes 26.4 ms on the line

// The transfer modes; any other value of TransferMode acts as idle.
enum : uint16_t { ModeIdle = 0, ModeProgram = 1, ModeVerify = 2, ModeRead = 3 };

// What the window shows of the link; the window copies it onto its controls after each call.
struct LinkStatus {
    std::string statusCaption; // LabelHlaseni
    StatusColour statusColour = StatusColour::BtnFace;
    bool statusVisible = false;
    int gaugeProgress = 0; // CGaugeProgram, kept within 0..kGaugeMax
    bool gaugeVisible = false;
    bool noLinkVisible = false; // LabelSpojeni
    bool versionVisible = true; // LabelVersion
    std::string comCaption;     // LabelCom
    std::array<bool, kComMenuItems> comChecked{};
};

// What the link asks of the window. Unset hooks are skipped.
struct LinkHooks {
    std::function<void()> storePageToImage; // before Verify and Program
    std::function<void()> checkParamLimits; // validates and clamps the image
    std::function<void()> showActivePage;
    std::function<void()> readApplied;                           // a whole Read is in the image and validated
    std::function<void(const uint8_t* frame)> parseMonitorFrame; // good 0xB0 frames
    std::function<void()> updateLiveMarks;                       // last step of every tick
    std::function<void()> linkLost;                              // each tick the link counts as lost
};

// The unit link: port, frames, transfers and the 55 ms tick. The window owns one, feeds it its
// image, port and text table, calls the handlers below and applies `status` and `TakeMessages`.
class UnitLink {
public:
    UnitLink(ParamImage& image, UnitPort& port, const TextTable& texts);

    LinkHooks hooks;
    LinkStatus status;

    // Inputs from the window.
    bool liveTuning = false;        // CheckBoxLadeniPovoleno
    bool printing = false;          // Printing
    uint16_t UnitSaveCountdown = 0; // written by the monitor decoder

    // Port.
    uint8_t ComPortChoice = 1; // 0..19 = COM1..COM20, 20 = Com Auto
    uint8_t AutoPortIndex = 0; // 0..20 = COM1..COM21
    uint8_t ReopenSilently = 0;
    uint8_t ReopenTicks = 0;

    // Timer.
    uint16_t TicksSinceSend = 0;
    uint16_t StatusCountdown = 0;
    uint16_t TicksSinceGoodFrame = 0;

    // Transfers.
    uint16_t TransferMode = ModeIdle;
    uint16_t SendAttempts = 0;
    std::array<uint8_t, 20> BlockToProgram{};
    uint8_t VerifyAfterProgram = 0;
    uint8_t ProgramDone = 0;
    uint8_t CurrentCommand = 0;
    uint8_t CurrentBlock = 0;

    // Frames.
    UnitFrame TxFrame{};
    std::array<uint8_t, kRxBufferSize> RxBuffer{};
    std::array<uint8_t, kFrameData> UnitIdCopy{};
    UnitIdTexts unitId; // UnitIdName, UnitIdDate, UnitIdTime

    // Set when an identification block of protocol version 73 is accepted; cleared when the
    // link is lost and whenever the port is closed or changed.
    bool identityConfirmed = false;

    // Start-up (link preset and first open) and shutdown.
    void FormCreate();
    void FormClose();

    void OpenComPort();
    void CloseComPort();
    void ReadComPort();
    void MenuCom1Click(int itemIndex); // 0..20; anything else keeps the choice

    void MenuReadClick(); // the window also clears LabelFile2
    void MenuVerifyClick();
    void MenuProgramClick();
    void StartProgramming();

    void Timer1Timer();

    void SendBlockFrame();
    void SendMonitorRequest();
    void HandleUnitReply();

    // Message boxes the window shows after the call returns (never inside the tick).
    std::vector<std::string> TakeMessages();

private:
    void WriteFrame();
    void ShowStartStatus(TextSlot text, int progress);
    void ShowFinalStatus(const std::string& caption, StatusColour colour);
    void SetProgress(int progress);
    int LowestFlaggedBlock() const; // -1 when none
    void RequestNextBlock();
    void StartFollowOnVerify();
    void FailTransfer();
    bool VerifiedBlocksStillMatch() const;
    void AcceptIdBlock();
    void EndWithVersionMismatch();
    void Hook(const std::function<void()>& f)
    {
        if (f)
            f();
    }

    ParamImage& image_;
    UnitPort& port_;
    const TextTable& texts_;
    ParamImage readStaging_{}; // a Read collects here and applies only when whole
    // What the unit answered for each block a Verify judged equal; an edit made after its block
    // was compared shows up against these when the last block arrives.
    ParamImage verifiedBlocks_{};
    std::vector<std::string> messages_;
};

} // namespace korvane
