/*
 * Uploads a listing. It opens the port from ComSettings and sets the control lines, then sends the
 * count and each instruction word with the pacing's pauses, echoing each in Edit8 before it is
 * sent.
 */
#include "link/UploadProgram.h"

#include "model/LineRules.h"
#include "link/OpenDevicePort.h"

namespace tarnwick {

namespace {

bool SendLine(SerialPortOps& port, const std::string& text) {
    return port.SendString((text + wire::kLineEnd).c_str());
}

}  // namespace

bool UploadProgram(LinkState& link, SerialPortOps& port, TerminalLine& edit8, const std::vector<std::string>& lines,
                   const UploadPacing& pacing) {
    bool allSent = true;
    link.PortOpened = port.OpenCom(link.ComSettings.c_str());
    if (link.PortOpened == 0) {
        edit8.SetText("COM error");
    } else {
        port.SetDtr(DtrForBoard(link.DeviceType));
        port.SetRts(0);
        port.Delay(kSettleMs);

        // ProgramLength is set before any word is read, so an upload that throws at an unreadable
        // word still leaves the full count.
        link.ProgramLength = CountInstructions(lines);
        const std::string count = pacing.letter + std::to_string(link.ProgramLength);
        edit8.SetText(CountEcho(pacing.letter, link.ProgramLength));
        allSent = SendLine(port, count);
        port.Delay(pacing.afterCount);

        ForEachInstructionWord(lines, [&](int32_t word) {
            const std::string text = std::to_string(word);
            edit8.Append(WordEcho(word));
            if (pacing.beforeWord > 0) port.Delay(pacing.beforeWord);
            // SendLine goes first so that an earlier failure does not skip this send: every word
            // still goes out.
            allSent = SendLine(port, text) && allSent;
            port.Delay(pacing.afterWord);
        });
    }
    link.UploadDone = 1;
    return allSent;
}

}  // namespace tarnwick
