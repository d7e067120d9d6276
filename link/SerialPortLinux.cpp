// SerialPort on Linux: the one port of the process, a terminal device found
// by PortTarget and held by a PortDescriptor (termios2, so that any baud
// rate, 1,000,000 in practice, can be set directly).
#include "link/PortDescriptor.h"
#include "link/PortTarget.h"
#include "link/SerialPort.h"

#include <cstring>

namespace tarnwick::SerialPort {

namespace {

PortDescriptor Port;
int ComTimeoutMs = 300;
OpenError LastError;

int Fail(OpenError error) {
    LastError = std::move(error);
    return 0;
}

}  // namespace

int OpenCom(const char* settings) {
    LastError = {};
    const TargetLookup lookup = FindPortTarget(settings);
    // Keep the device open when it is the same: every open raises DTR, and
    // the board resets on it (a Nano or Uno then sits in its boot loader).
    if (lookup.target && Port.Holds(*lookup.target) && Port.Reset(lookup.target->mode)) {
        SetComTimeouts(300);
        return 1;
    }
    Port.Close();
    if (!lookup.target) return Fail(lookup.error);
    if (std::optional<OpenError> refused = Port.Open(*lookup.target)) return Fail(std::move(*refused));
    SetComTimeouts(300);
    return 1;
}

void SetComTimeouts(int t) {
    if (Port.IsOpen()) ComTimeoutMs = t > 0 ? t : 0;
}

void CloseCom() { Port.Close(); }

int ReadByte() { return Port.ReadByte(1 + ComTimeoutMs); }

std::size_t ReadWaiting(char* buffer, std::size_t size) { return Port.ReadWaiting(buffer, size); }

bool SendString(const char* text) {
    if (text == nullptr) return false;
    const std::size_t length = std::strlen(text);
    return Port.Write(text, length, static_cast<int>(10 * length) + ComTimeoutMs);
}

void ClearBuffers() {
    Port.ClearOutput();
    Port.ClearInput();
}

unsigned BytesWaiting() { return Port.BytesWaiting(); }
void SetDtr(int on) { Port.SetDtr(on != 0); }
void SetRts(int on) { Port.SetRts(on != 0); }
int DtrLevel() { return Port.Dtr(); }
int RtsLevel() { return Port.Rts(); }
OpenError LastOpenError() { return LastError; }
unsigned DeviceOpenCount() { return Port.Opens(); }
std::string OpenDeviceName() { return Port.Path(); }
bool PortGone() { return Port.Gone(); }

}  // namespace tarnwick::SerialPort
