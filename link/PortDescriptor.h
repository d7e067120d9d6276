#pragma once
// The open serial device: its descriptor, the levels asked of its control
// lines, and byte I/O with deadlines. Which device and which settings are
// found before (PortTarget); the process-wide port lives in SerialPortLinux.
#include <cstddef>
#include <optional>
#include <string>

#include "link/OpenError.h"
#include "link/PortTarget.h"

namespace tarnwick::SerialPort {

class PortDescriptor {
public:
    PortDescriptor() = default;
    ~PortDescriptor() { Close(); }
    PortDescriptor(const PortDescriptor&) = delete;
    PortDescriptor& operator=(const PortDescriptor&) = delete;

    // Opens the target for this process alone and makes it raw with its
    // mode, DTR and RTS off. Nothing on success, else why not.
    std::optional<OpenError> Open(const PortTarget& target);
    // The open descriptor is the target's device with the same mode, and
    // has not hung up.
    bool Holds(const PortTarget& target) const;
    // The open device set up again as a close and re-open would: input
    // dropped (output already written still goes out), the mode applied,
    // the lines off. False when the device refuses.
    bool Reset(const ComMode& mode);
    void Close();
    bool IsOpen() const { return fd_ >= 0; }

    // One byte, waiting up to waitMs for it; -1 when none came or the device failed.
    int ReadByte(int waitMs);
    // What has arrived, up to `size` bytes, without waiting.
    std::size_t ReadWaiting(char* buffer, std::size_t size);
    // All `length` bytes, or false once waitMs passed or the device failed.
    bool Write(const char* text, std::size_t length, int waitMs);
    void ClearOutput();
    void ClearInput();
    unsigned BytesWaiting() const;
    void SetDtr(bool on) { SetLine(kDtr, on, dtr_); }
    void SetRts(bool on) { SetLine(kRts, on, rts_); }
    int Dtr() const { return dtr_; }  // the level asked for last, -1 while closed
    int Rts() const { return rts_; }
    // The device hung up or failed (the board was unplugged).
    bool Gone() const;
    // The device as the system names it: a link resolved.
    const std::string& Path() const { return path_; }
    // How often a device was opened (not kept open by Reset).
    unsigned Opens() const { return opens_; }

private:
    enum Line { kDtr, kRts };
    void SetLine(Line line, bool on, int& level);

    int fd_ = -1;
    std::optional<ComMode> mode_;
    std::string path_;
    int dtr_ = -1;
    int rts_ = -1;
    unsigned opens_ = 0;
};

}  // namespace tarnwick::SerialPort
