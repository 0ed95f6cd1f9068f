#include "link/unit_link.h"

#include <algorithm>
#include <cstring>

namespace korvane {

namespace {
// Six ticks of 55 ms allow 330 ms for an answer; request and reply together need about 53 ms on
// the line.
constexpr uint16_t kReplyWindow = 6;
constexpr uint16_t kMaxTransmissions = 5;
constexpr uint16_t kStatusTicks = 200;
constexpr uint16_t kLinkLostTicks = 24;
// Starting at 18 of 24 leaves six ticks for a first good frame; the seventh without one already
// counts as link lost, instead of the twenty-fifth.
constexpr uint16_t kStartupPreset = 18;
constexpr uint8_t kReopenPeriod = 30;
// Lies above kReopenPeriod, so the next lost tick moves on to another port at once instead of
// waiting 30 ticks. It must leave room for one more count in the eight-bit ReopenTicks.
constexpr uint8_t kFailedAutoPort = 200;
constexpr int kSaveSteps = 5782;
} // namespace

UnitLink::UnitLink(ParamImage& image, UnitPort& port, const TextTable& texts)
    : image_(image), port_(port), texts_(texts)
{}

// ---- start-up and shutdown -------------------------------------------------------------

void UnitLink::FormCreate()
{
    TicksSinceGoodFrame = kStartupPreset;
    ReopenSilently = 0;
    OpenComPort();
}

void UnitLink::FormClose() { CloseComPort(); }

// ---- port ------------------------------------------------------------------------------

void UnitLink::OpenComPort()
{
    const int choice = ComPortChoice <= kComAuto ? ComPortChoice : 0;
    const int autoIndex = AutoPortIndex <= 20 ? AutoPortIndex : 0;
    const int number = choice == kComAuto ? autoIndex + 1 : choice + 1;
    status.comCaption = "COM= COM" + std::to_string(number);

    if (!port_.open(number)) {
        // Com Auto expects to meet ports that do not open and stays quiet. A fixed choice reports
        // the failure unless this is a timed reopen, which would otherwise queue the same message
        // on each retry.
        if (ReopenSilently != 1 && ComPortChoice != kComAuto)
            messages_.push_back(texts_[TextComOpenError]);
        if (ComPortChoice == kComAuto)
            ReopenTicks = kFailedAutoPort;
    }
    // The menu shows the choice, not whether the port opened.
    for (int i = 0; i < kComMenuItems; ++i)
        status.comChecked[static_cast<size_t>(i)] = (i == ComPortChoice);
}

void UnitLink::CloseComPort()
{
    identityConfirmed = false;
    if (port_.isOpen())
        port_.purge(true, false);
    // A line that hung up is no longer open but still holds its device; let go of it too, or a
    // pulled adapter would come back under another name.
    port_.close();
}

// The port is closed and reopened even when the index is out of range and the choice stays as it
// was. Clearing ReopenSilently lets a failed open be reported again after timed reopens had
// silenced it.
void UnitLink::MenuCom1Click(int itemIndex)
{
    if (itemIndex >= 0 && itemIndex < kComMenuItems)
        ComPortChoice = static_cast<uint8_t>(itemIndex);
    CloseComPort();
    ReopenSilently = 0;
    OpenComPort();
}

void UnitLink::ReadComPort()
{
    if (!port_.isOpen())
        return;
    const int waiting = port_.waiting();
    if (waiting < kFrameSize)
        return; // a failed query or a partial frame: look again next tick
    // Takes all that is waiting, up to the buffer size, rather than one frame, so that leftover
    // bytes do not end up in front of the next reply.
    const int got = port_.read(RxBuffer.data(), std::min(waiting, kRxBufferSize));
    if (got < kFrameSize)
        return;
    // Only the frame at the start counts; whatever follows it is dropped.
    if (RxBuffer[0] == kMonitorReply) {
        if (!FrameIsGood(RxBuffer.data()))
            return;
        TicksSinceGoodFrame = 0;
        if (hooks.parseMonitorFrame)
            hooks.parseMonitorFrame(RxBuffer.data());
    } else {
        HandleUnitReply();
    }
}

// ---- sending ---------------------------------------------------------------------------

void UnitLink::WriteFrame()
{
    if (!port_.isOpen())
        return;
    // A frame cut off by the deadline is dropped whole; the timer's retry sends it again.
    if (!port_.write(TxFrame.data(), kFrameSize, kWriteDeadlineMs))
        port_.purge(false, true);
}

void UnitLink::SendBlockFrame()
{
    // Restarts the reply window, so a request sent in answer to a reply does not inherit ticks
    // already counted for the previous one.
    TicksSinceSend = 0;
    CurrentBlock = CurrentCommand & 63;
    TxFrame = BuildBlockRequest(CurrentCommand, TransferMode == ModeRead, image_);
    WriteFrame();
}

void UnitLink::SendMonitorRequest()
{
    TxFrame = BuildMonitorRequest(liveTuning, image_);
    WriteFrame();
}

// ---- status display --------------------------------------------------------------------

void UnitLink::SetProgress(int progress) { status.gaugeProgress = std::clamp(progress, 0, kGaugeMax); }

void UnitLink::ShowStartStatus(TextSlot text, int progress)
{
    status.statusColour = StatusColour::BtnFace;
    status.statusCaption = texts_[text];
    StatusCountdown = kStatusTicks;
    status.statusVisible = true;
    SetProgress(progress);
    status.gaugeVisible = true;
}

// A transfer's last word is always shown, however long the transfer took.
void UnitLink::ShowFinalStatus(const std::string& caption, StatusColour colour)
{
    status.statusColour = colour;
    status.statusCaption = caption;
    StatusCountdown = kStatusTicks;
    status.statusVisible = true;
    status.gaugeVisible = true;
}

std::vector<std::string> UnitLink::TakeMessages()
{
    std::vector<std::string> out;
    out.swap(messages_);
    return out;
}

// ---- starters --------------------------------------------------------------------------

void UnitLink::MenuReadClick()
{
    TransferMode = ModeRead;
    CurrentCommand = kReadBlock | 0;
    SendAttempts = 0;
    ShowStartStatus(TextRead, 0);
    ProgramDone = 0;
    // Blocks are collected in this copy, so a Read that breaks off halfway leaves the image as it
    // was.
    readStaging_ = image_;
}

void UnitLink::MenuVerifyClick()
{
    // The page must be stored and clamped first, because the comparison runs against the image and
    // not against what the page shows.
    Hook(hooks.storePageToImage);
    Hook(hooks.checkParamLimits);
    Hook(hooks.showActivePage);
    TransferMode = ModeVerify;
    CurrentCommand = kReadBlock | 1;
    SendAttempts = 0;
    ShowStartStatus(TextVerify, 0);
    ProgramDone = 0;
}

void UnitLink::MenuProgramClick()
{
    Hook(hooks.storePageToImage);
    Hook(hooks.checkParamLimits);
    Hook(hooks.showActivePage);
    VerifyAfterProgram = 1;
    BlockToProgram.fill(1);
    StartProgramming();
}

int UnitLink::LowestFlaggedBlock() const
{
    // Any non-zero flag counts as set.
    for (int n = 0; n < static_cast<int>(BlockToProgram.size()); ++n)
        if (BlockToProgram[static_cast<size_t>(n)] != 0)
            return n;
    return -1;
}

void UnitLink::StartProgramming()
{
    // The lowest block goes first. With all flags set that is block 0, whose reply carries the
    // unit's protocol version, so a mismatch ends the transfer before any image block is written.
    const int n = LowestFlaggedBlock();
    if (n < 0)
        return;
    CurrentCommand = static_cast<uint8_t>(kWriteBlock | n);
    SendAttempts = 0;
    TransferMode = ModeProgram;
    ShowStartStatus(TextProgramDevice, n);
    ProgramDone = 0;
}

// ---- replies ---------------------------------------------------------------------------

void UnitLink::RequestNextBlock()
{
    CurrentCommand += 1;
    SetProgress(CurrentCommand & 63);
    // The frame sent below is itself the first of the five transmissions. The starters set 0
    // instead, because the tick counts up before it sends.
    SendAttempts = 1;
    SendBlockFrame();
}

void UnitLink::StartFollowOnVerify()
{
    TransferMode = ModeVerify;
    CurrentCommand = kReadBlock | 1;
    SendAttempts = 1;
    SendBlockFrame();
    status.statusColour = StatusColour::BtnFace;
    status.statusCaption = texts_[TextVerify];
    StatusCountdown = kStatusTicks;
    status.statusVisible = true;
    SetProgress(0);
}

void UnitLink::AcceptIdBlock()
{
    std::memcpy(UnitIdCopy.data(), RxBuffer.data() + 1, kFrameData);
    unitId = DecodeUnitIdBlock(UnitIdCopy);
    identityConfirmed = UnitIdCopy[kIdProtocolVersion] == kProgramVersion;
}

// The transfer is over before the message is queued; the label and gauge go away with it.
void UnitLink::EndWithVersionMismatch()
{
    TransferMode = ModeIdle;
    messages_.push_back(texts_[TextVersionMismatch] + "  PC-" + std::to_string(kProgramVersion) + ", IGN-" +
                        std::to_string(UnitIdCopy[kIdProtocolVersion]));
    StatusCountdown = 0;
    status.statusVisible = false;
    status.gaugeVisible = false;
}

void UnitLink::HandleUnitReply()
{
    const uint8_t* rx = RxBuffer.data();
    if (!FrameIsGood(rx))
        return;
    // The block always comes from our own request, never from the reply.
    const int block = CurrentCommand & 63;
    if (block > kBlockCount)
        return;
    if (rx[0] != static_cast<uint8_t>(CurrentCommand ^ kReplyBit))
        return;
    if (TransferMode != ModeProgram && TransferMode != ModeVerify && TransferMode != ModeRead)
        return;
    CurrentBlock = static_cast<uint8_t>(block);
    TicksSinceGoodFrame = 0;
    const uint8_t* data = rx + 1;

    if (TransferMode == ModeRead) {
        if (block == 0) {
            AcceptIdBlock();
            if (UnitIdCopy[kIdProtocolVersion] != kProgramVersion) {
                TransferMode = ModeIdle;
                Hook(hooks.checkParamLimits);
                Hook(hooks.showActivePage);
                EndWithVersionMismatch();
                return;
            }
            if (UnitIdCopy[kIdReadPermission] != 1) {
                ShowFinalStatus(texts_[TextNoReading], StatusColour::Red);
                TransferMode = ModeIdle;
                Hook(hooks.checkParamLimits);
                Hook(hooks.showActivePage);
                return;
            }
            RequestNextBlock();
            return;
        }
        std::memcpy(readStaging_.block(block), data, kFrameData);
        if (block < kBlockCount) {
            RequestNextBlock();
            return;
        }
        image_ = readStaging_;
        Hook(hooks.checkParamLimits);
        Hook(hooks.readApplied);
        Hook(hooks.showActivePage);
        StartFollowOnVerify();
        return;
    }

    if (TransferMode == ModeVerify) {
        if (block == 0)
            return; // a Verify never asks for block 0
        const uint8_t* mine = image_.block(block);
        for (int i = 0; i < kFrameData; ++i) {
            if (block == 1 && i == field::bReadLock)
                continue; // ReadLock is never compared
            if (data[i] != mine[i])
                return; // the timer asks again at the end of the window
        }
        std::memcpy(verifiedBlocks_.block(block), data, kFrameData);
        if (block < kBlockCount) {
            RequestNextBlock();
            return;
        }
        // The unit must hold the image as it stands now, not only as it stood when each block
        // was compared: an edit during the Verify fails it.
        if (!VerifiedBlocksStillMatch()) {
            FailTransfer();
            return;
        }
        VerifyAfterProgram = 0;
        SetProgress(kGaugeMax);
        ShowFinalStatus(texts_[TextVerify] + " OK", StatusColour::BtnFace);
        TransferMode = ModeIdle;
        return;
    }

    // Program.
    if (block == 0) {
        AcceptIdBlock();
        Hook(hooks.checkParamLimits);
        Hook(hooks.showActivePage);
        if (UnitIdCopy[kIdProtocolVersion] != kProgramVersion) {
            EndWithVersionMismatch();
            return;
        }
    } else if (std::memcmp(data, image_.block(block), kFrameData) != 0) {
        return; // bad echo: the block stays flagged and is written again
    }
    BlockToProgram[static_cast<size_t>(block)] = 0;

    const int n = LowestFlaggedBlock();
    if (n >= 0) {
        CurrentCommand = static_cast<uint8_t>(kWriteBlock | n);
        SendAttempts = 1;
        SetProgress(n);
        SendBlockFrame();
        return;
    }
    ProgramDone = 1;
    if (VerifyAfterProgram == 1) {
        StartFollowOnVerify();
        return;
    }
    SetProgress(kGaugeMax);
    ShowFinalStatus(texts_[TextProgramDevice] + " OK", StatusColour::BtnFace);
    TransferMode = ModeIdle;
}

// The red error of the running transfer's kind; a failed Verify also takes back the done text
// of the Program before it.
void UnitLink::FailTransfer()
{
    const TextSlot text = TransferMode == ModeRead     ? TextReadError
                          : TransferMode == ModeVerify ? TextVerifyError
                                                       : TextProgramError;
    if (TransferMode == ModeVerify)
        ProgramDone = 0;
    ShowFinalStatus(texts_[text], StatusColour::Red);
    TransferMode = ModeIdle;
}

bool UnitLink::VerifiedBlocksStillMatch() const
{
    for (int i = 0; i < kImageSize; ++i)
        if (i != field::bReadLock && verifiedBlocks_.byte(i) != image_.byte(i))
            return false;
    return true;
}

// ---- the tick --------------------------------------------------------------------------

void UnitLink::Timer1Timer()
{
    // 1. Poll; a reply may already move the transfer on and send the next request.
    ReadComPort();

    // 2. Transfer timing, or idle polling.
    const bool transfer = TransferMode == ModeProgram || TransferMode == ModeVerify || TransferMode == ModeRead;
    if (transfer) {
        if (TransferMode == ModeRead)
            ProgramDone = 0;
        TicksSinceSend += 1;
        if (TicksSinceSend >= kReplyWindow) {
            TicksSinceSend = 0;
            SendAttempts += 1;
            if (SendAttempts > kMaxTransmissions) {
                FailTransfer();
            } else {
                SendBlockFrame();
            }
        }
    } else {
        TicksSinceSend += 1;
        if (TicksSinceSend >= kReplyWindow) {
            TicksSinceSend = 0;
            SendMonitorRequest();
        }
        if (UnitSaveCountdown > 0) {
            status.statusColour = StatusColour::BtnFace;
            status.statusCaption = texts_[TextSaving];
            StatusCountdown = kStatusTicks;
            SetProgress((kSaveSteps - static_cast<int>(UnitSaveCountdown)) * kGaugeMax / kSaveSteps);
        } else if (ProgramDone) {
            status.statusCaption = texts_[TextProgramDevice] + " OK";
            SetProgress(kGaugeMax);
        }
    }

    // 3. Status countdown.
    if (StatusCountdown > 0) {
        StatusCountdown -= 1;
        if (StatusCountdown == 0) {
            status.statusVisible = false;
            status.gaugeVisible = false;
            ProgramDone = 0;
        }
    }

    // 4. Link supervision.
    if (TicksSinceGoodFrame < kLinkLostTicks) {
        TicksSinceGoodFrame += 1;
        status.noLinkVisible = false;
    } else {
        identityConfirmed = false;
        Hook(hooks.linkLost);
        status.noLinkVisible = !printing;
        ReopenTicks += 1;
        if (ReopenTicks >= kReopenPeriod) {
            ReopenTicks = 0;
            CloseComPort();
            ReopenSilently = 1;
            AutoPortIndex += 1;
            if (AutoPortIndex > 20)
                AutoPortIndex = 0;
            OpenComPort();
        }
    }

    // 5. The version label and the no-connection label share one place.
    status.versionVisible = !status.noLinkVisible;

    // 6.
    Hook(hooks.updateLiveMarks);
}

} // namespace korvane
