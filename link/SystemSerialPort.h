/*
 * Adapts the SerialPort unit's free functions to the SerialPortOps interface, forwarding each call
 * and its result as they are, so code written against SerialPortOps drives the real port while
 * tests pass their own SerialPortOps instead. It has no fields: the time base and whatever port
 * state exists live in SerialPort.
 */
#pragma once
// The real serial port: every operation goes to the SerialPort unit.
#include "link/SerialPort.h"
#include "link/SerialPortOps.h"

namespace tarnwick {

class SystemSerialPort final : public SerialPortOps {
public:
    int OpenCom(const char* settings) override { return SerialPort::OpenCom(settings); }
    void CloseCom() override { SerialPort::CloseCom(); }
    int ReadByte() override { return SerialPort::ReadByte(); }
    // ReadWaiting, LastOpenError, PortGone and OpenDeviceName are overridden here, yet
    // FailingReads in the tests leaves them out and is still instantiated, so SerialPortOps gives
    // them bodies.
    std::size_t ReadWaiting(char* buffer, std::size_t size) override { return SerialPort::ReadWaiting(buffer, size); }
    bool SendString(const char* text) override { return SerialPort::SendString(text); }
    void ClearBuffers() override { SerialPort::ClearBuffers(); }
    unsigned BytesWaiting() override { return SerialPort::BytesWaiting(); }
    void SetDtr(int on) override { SerialPort::SetDtr(on); }
    void SetRts(int on) override { SerialPort::SetRts(on); }
    void TimeInit() override { SerialPort::TimeInit(); }
    double TimeMs() override { return SerialPort::TimeMs(); }
    void Delay(double ms) override { SerialPort::Delay(ms); }
    OpenError LastOpenError() override { return SerialPort::LastOpenError(); }
    bool PortGone() override { return SerialPort::PortGone(); }
    std::string OpenDeviceName() override { return SerialPort::OpenDeviceName(); }
};

}  // namespace tarnwick
