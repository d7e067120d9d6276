// SerialPort on Windows: the Win32 communications functions.
#include "link/ComSettings.h"
#include "link/SerialPort.h"
#include "model/QuoteText.h"

#include <windows.h>

#include <algorithm>
#include <cstring>
#include <string>

namespace tarnwick::SerialPort {

namespace {

// A null handle means no port is open, and every operation below checks this first.
HANDLE ComHandle = nullptr;
// The line levels are -1 while no port is open, and 0 or 1 after the last request otherwise.
int DtrLine = -1;
int RtsLine = -1;
OpenError LastError;
// This count rises for each handle CreateFileA opens, including one that later fails
// configuration; it never decreases.
unsigned OpenCount = 0;
std::string OpenName;

int Fail(OpenErrorKind kind, std::string text) {
    LastError = {kind, std::move(text)};
    return 0;
}

// The level is recorded only when a port is open, so a request made with no port leaves it at -1.
void SetLine(DWORD onFunction, DWORD offFunction, int on, int& level) {
    if (ComHandle == nullptr) return;
    EscapeCommFunction(ComHandle, on ? onFunction : offFunction);
    level = on ? 1 : 0;
}

}  // namespace

int OpenCom(const char* settings) {
    // The previous port is closed before the new settings are read, so a failing OpenCom always
    // leaves no port open.
    CloseCom();
    LastError = {};
    // Every port runs at the mode given, or is not opened: text after the
    // name's colon other than blanks makes the mode unreadable.
    const SettingsReading reading = ReadPortSettings(settings, false);
    if (!reading.settings) {
        LastError = reading.error;
        return 0;
    }
    const PortSettings& port = *reading.settings;
    // The message uses a quoted form of the device name, so control bytes in it are shown rather
    // than written out.
    const std::string name = QuoteText(port.device);
    const std::string device = (port.extended ? "\\\\.\\" : "") + port.device;
    const HANDLE handle =
        CreateFileA(device.c_str(), GENERIC_READ | GENERIC_WRITE, 0, nullptr, OPEN_EXISTING, 0, nullptr);
    if (handle == INVALID_HANDLE_VALUE) {
        switch (GetLastError()) {
        case ERROR_FILE_NOT_FOUND:
        case ERROR_PATH_NOT_FOUND:
            return Fail(OpenErrorKind::NoSuchDevice, "no such device: " + name);
        case ERROR_ACCESS_DENIED:
        case ERROR_SHARING_VIOLATION:
            return Fail(OpenErrorKind::Busy, name + " is in use by another program");
        default:
            return Fail(OpenErrorKind::Failed, "cannot open " + name);
        }
    }
    // The count rises before configuration, so a handle that SetCommState then rejects still
    // counts as opened.
    ++OpenCount;
    DCB dcb;
    std::memset(&dcb, 0, sizeof dcb);
    dcb.DCBlength = sizeof dcb;
    // The current state is read first; BuildCommDCBA then overwrites speed, parity, data bits and
    // stop bits from the mode text.
    GetCommState(handle, &dcb);
    BuildCommDCBA(port.modeText.c_str(), &dcb);
    // The whole flag word: fBinary only. No parity check, no flow control,
    // DTR and RTS disabled (which lowers them), no character replacement.
    dcb.fBinary = 1;
    dcb.fParity = 0;
    dcb.fOutxCtsFlow = 0;
    dcb.fOutxDsrFlow = 0;
    dcb.fDtrControl = DTR_CONTROL_DISABLE;
    dcb.fDsrSensitivity = 0;
    dcb.fTXContinueOnXoff = 0;
    dcb.fOutX = 0;
    dcb.fInX = 0;
    dcb.fErrorChar = 0;
    dcb.fNull = 0;
    dcb.fRtsControl = RTS_CONTROL_DISABLE;
    dcb.fAbortOnError = 0;
    dcb.fDummy2 = 0;
    // When SetCommState rejects the state, the handle is closed and reported as not a serial port.
    if (!SetCommState(handle, &dcb)) {
        // A port that is not configured is not handed out half-open.
        CloseHandle(handle);
        return Fail(OpenErrorKind::NotATerminal, name + " is not a serial port");
    }
    ComHandle = handle;
    OpenName = port.device;
    DtrLine = RtsLine = 0;
    SetComTimeouts(300);
    return 1;
}

void SetComTimeouts(int t) {
    if (ComHandle == nullptr) return;
    COMMTIMEOUTS timeouts;
    // For a one-byte read the total limit is 1 × 1 + t, which matches the Linux ReadByte: 301 ms
    // at the default of 300.
    timeouts.ReadIntervalTimeout = 1;
    timeouts.ReadTotalTimeoutMultiplier = 1;
    timeouts.ReadTotalTimeoutConstant = static_cast<DWORD>(t > 0 ? t : 0);
    // Writes get 10 ms per byte plus t; "xy" with t = 20 may take 40 ms before WriteFile returns
    // short.
    timeouts.WriteTotalTimeoutMultiplier = 10;
    timeouts.WriteTotalTimeoutConstant = static_cast<DWORD>(t > 0 ? t : 0);
    SetCommTimeouts(ComHandle, &timeouts);
}

void CloseCom() {
    if (ComHandle == nullptr) return;
    CloseHandle(ComHandle);
    ComHandle = nullptr;
    OpenName.clear();
    DtrLine = RtsLine = -1;
}

int ReadByte() {
    if (ComHandle == nullptr) return -1;
    unsigned char byte = 0;
    DWORD count = 0;
    if (!ReadFile(ComHandle, &byte, 1, &count, nullptr) || count != 1) return -1;
    return byte;
}

std::size_t ReadWaiting(char* buffer, std::size_t size) {
    // The request is capped at the bytes already queued and at 1 << 20, so ReadFile returns with
    // what has arrived; with no port, BytesWaiting is 0 and nothing is read.
    const DWORD waiting = std::min<DWORD>(BytesWaiting(), static_cast<DWORD>(std::min<std::size_t>(size, 1 << 20)));
    DWORD count = 0;
    if (waiting == 0 || !ReadFile(ComHandle, buffer, waiting, &count, nullptr)) return 0;
    return count;
}

bool SendString(const char* text) {
    if (ComHandle == nullptr || text == nullptr) return false;
    const DWORD length = static_cast<DWORD>(std::strlen(text));
    DWORD written = 0;
    // Success requires the whole string; a write that times out part way returns false.
    return WriteFile(ComHandle, text, length, &written, nullptr) && written == length;
}

void ClearBuffers() {
    if (ComHandle == nullptr) return;
    // Both directions are discarded, the pending output first.
    PurgeComm(ComHandle, PURGE_TXCLEAR);
    PurgeComm(ComHandle, PURGE_RXCLEAR);
}

unsigned BytesWaiting() {
    if (ComHandle == nullptr) return 0;
    DWORD errors = 0;
    COMSTAT status;
    std::memset(&status, 0, sizeof status);
    // ClearCommError also clears the port's error state; cbInQue is the number of bytes received
    // but not yet read.
    if (!ClearCommError(ComHandle, &errors, &status)) return 0;
    return status.cbInQue;
}

void SetDtr(int on) { SetLine(SETDTR, CLRDTR, on, DtrLine); }
void SetRts(int on) { SetLine(SETRTS, CLRRTS, on, RtsLine); }
int DtrLevel() { return DtrLine; }
int RtsLevel() { return RtsLine; }
OpenError LastOpenError() { return LastError; }
unsigned DeviceOpenCount() { return OpenCount; }
std::string OpenDeviceName() { return OpenName; }

// Once the device is gone, ClearCommError fails on the handle, which is what marks the port as
// gone.
bool PortGone() {
    if (ComHandle == nullptr) return false;
    DWORD errors = 0;
    return !ClearCommError(ComHandle, &errors, nullptr);
}

}  // namespace tarnwick::SerialPort
