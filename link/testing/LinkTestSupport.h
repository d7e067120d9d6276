#pragma once
// What the link tests share: a board on a pty reached as "COM3:", the real
// serial port, and one trace of what the protocol does to the port and to
// Edit8, in order.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "link/testing/BoardRecorder.h"
#include "link/LinkState.h"
#include "link/testing/PtyBoard.h"
#include "link/SystemSerialPort.h"
#include "link/TerminalLine.h"

namespace tarnwick {

using Trace = std::vector<std::string>;

// The real port, with every call that changes something traced.
class TracingPort final : public SerialPortOps {
public:
    explicit TracingPort(Trace& trace) : trace_(trace) {}
    int OpenCom(const char* settings) override;
    void CloseCom() override;
    int ReadByte() override { return real_.ReadByte(); }
    std::size_t ReadWaiting(char* buffer, std::size_t size) override { return real_.ReadWaiting(buffer, size); }
    bool SendString(const char* text) override;
    void ClearBuffers() override;
    unsigned BytesWaiting() override { return real_.BytesWaiting(); }
    void SetDtr(int on) override;
    void SetRts(int on) override;
    void TimeInit() override { real_.TimeInit(); }
    double TimeMs() override { return real_.TimeMs(); }
    void Delay(double ms) override;
    OpenError LastOpenError() override { return real_.LastOpenError(); }
    bool PortGone() override { return real_.PortGone(); }
    std::string OpenDeviceName() override { return real_.OpenDeviceName(); }

private:
    Trace& trace_;
    SystemSerialPort real_;
};

class TracingLine final : public TerminalLine {
public:
    explicit TracingLine(Trace& trace) : trace_(trace) {}
    void SetText(const std::string& t) override;
    void Append(const std::string& t) override;
    void CaretToEnd() override { line.CaretToEnd(); }

    TextLine line;

private:
    Trace& trace_;
};

class BoardTest : public ::testing::Test {
protected:
    // The port opened as at the window's creation, Edit8 empty, trace empty.
    void SetUp() override;
    void TearDown() override;

    // Everything the board got, once `count` bytes arrived or the time is up.
    std::string BoardGot(std::size_t count, int timeoutMs = 2000) { return recorder_.Bytes(count, timeoutMs); }

    PtyBoard board_;
    BoardRecorder recorder_{board_.MasterFd()};
    Trace trace_;
    TracingPort port_{trace_};
    TracingLine edit8_{trace_};
    LinkState link_;
};

// A listing as it stands after a program file was opened: the file-name line,
// the header at index 1, labels, remarks and a jump; twelve instructions.
const std::vector<std::string>& TwelveInstructionListing();
// Their instruction words, in order.
const std::vector<int>& TwelveInstructionWords();

}  // namespace tarnwick
