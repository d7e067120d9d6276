#pragma once
// Descriptors 0, 1 and 2 at the start of a program. A program started with
// one of them closed would hand that number to the next file it opens (the
// serial port), and then read the board's output as typed input or write
// its messages to the board.

namespace tarnwick {

// Opens /dev/null on each of descriptors 0 to 2 that is closed; the open
// ones stay as they are. Called first thing in main. Nothing on Windows.
void EnsureStandardDescriptors();

}  // namespace tarnwick
