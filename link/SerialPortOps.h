#pragma once
// The SerialPort unit's operations as the link protocol reaches them: behind
// this seam, so that window tests can record calls instead of opening a device.

namespace tarnwick {

class SerialPortOps {
public:
    virtual ~SerialPortOps() = default;
    virtual int OpenCom(const char* settings) = 0;
    virtual void CloseCom() = 0;
    virtual int ReadByte() = 0;
    virtual bool SendString(const char* text) = 0;  // true: every byte was written
    virtual void ClearBuffers() = 0;
    virtual unsigned BytesWaiting() = 0;
    virtual void SetDtr(int on) = 0;
    virtual void SetRts(int on) = 0;
    virtual void TimeInit() = 0;
    virtual double TimeMs() = 0;
    virtual void Delay(double ms) = 0;
};

}  // namespace tarnwick
