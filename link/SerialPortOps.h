#pragma once
#include <cstddef>
#include <string>

#include "link/OpenError.h"
// The SerialPort unit's operations as the link protocol reaches them: behind
// this seam, so that window tests can record calls instead of opening a device.

namespace tarnwick {

class SerialPortOps {
public:
    virtual ~SerialPortOps() = default;
    virtual int OpenCom(const char* settings) = 0;
    virtual void CloseCom() = 0;
    virtual int ReadByte() = 0;
    // What has arrived, up to `size` bytes, without waiting. A stand-in port
    // reads it byte by byte.
    virtual std::size_t ReadWaiting(char* buffer, std::size_t size) {
        std::size_t n = 0;
        while (n < size && BytesWaiting() > 0) {
            const int byte = ReadByte();
            if (byte < 0) break;
            buffer[n++] = static_cast<char>(byte);
        }
        return n;
    }
    virtual bool SendString(const char* text) = 0;  // true: every byte was written
    virtual void ClearBuffers() = 0;
    virtual unsigned BytesWaiting() = 0;
    virtual void SetDtr(int on) = 0;
    virtual void SetRts(int on) = 0;
    virtual void TimeInit() = 0;
    virtual double TimeMs() = 0;
    virtual void Delay(double ms) = 0;
    // Why the last OpenCom failed; a stand-in port that records calls knows no reason.
    virtual OpenError LastOpenError() { return {}; }
    // The open port hung up (the board is gone).
    virtual bool PortGone() { return false; }
    // The device the open port is, e.g. "/dev/ttyACM0"; empty when unknown.
    virtual std::string OpenDeviceName() { return {}; }
};

}  // namespace tarnwick
