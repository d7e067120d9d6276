#pragma once
#include <cstddef>
#include <string>

#include "link/OpenError.h"

// The one serial port of the process and the millisecond time base.
// Failures never raise: they show only as results (OpenCom 0, ReadByte -1,
// BytesWaiting 0); with no usable port every operation does nothing.
namespace tarnwick::SerialPort {

int OpenCom(const char* settings);  // e.g. "COM3:1000000,N,8,1"; 1 opened, 0 failed
void SetComTimeouts(int t);
void CloseCom();
int ReadByte();                     // 0..255, or -1
// What has arrived, up to `size` bytes, without waiting: 0 when nothing
// has (or no port is open). One call for a block, where ReadByte takes one
// per byte.
std::size_t ReadWaiting(char* buffer, std::size_t size);
bool SendString(const char* text);  // true when every byte was written
void ClearBuffers();
unsigned BytesWaiting();
void SetDtr(int on);
void SetRts(int on);

void TimeInit();
double TimeMs();
void Delay(double ms);

// The level (0 or 1) last given to the open port's DTR or RTS line, -1 while
// no port is open. A pseudo-terminal cannot carry these lines, so tests read
// what was asked for here.
int DtrLevel();
int RtsLevel();

// Why the last OpenCom gave 0 (kind None after one that gave 1).
OpenError LastOpenError();

// True once the open port has hung up or failed (the board was unplugged);
// false while it is usable or while no port is open.
bool PortGone();

// How often a device was actually opened by this process. Where OpenCom may
// keep the open device (Linux: the same device with the same settings), this
// shows that no re-open happened.
unsigned DeviceOpenCount();

// The device the open port is, as the system names it ("/dev/ttyACM0",
// "COM3"); empty while no port is open.
std::string OpenDeviceName();

}  // namespace tarnwick::SerialPort
