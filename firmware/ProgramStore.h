#pragma once
// The program kept in the EEPROM by an "e" upload, run at power-up and
// after a reset. Layout: byte 0 a mark (0xA5 while a program is stored),
// bytes 1..2 the count, then each word, operand byte first.
//
// The words are written in the background while the upload goes on, one
// byte each time the EEPROM is ready (3.4 ms a byte; its interrupt wakes
// the board), so the link never waits: the mark goes first, the count and
// then the mark come back last, so that an upload broken off (or power
// lost) leaves no half program.
#include <stdint.h>

#include "firmware/Machine.h"

namespace tarnwick {
namespace firmware {
namespace store {

constexpr uint8_t kStoredMark = 0xA5;
constexpr uint16_t kWordsAt = 3;

// Loads a stored program into m (words, end); gives its count, 0 for none.
uint16_t Load(Machine& m);

// An "e" upload announced `count` words.
void Begin(uint32_t count);
// Words 0..words-1 of that upload are in m's program memory.
void Received(uint32_t words);
// The upload is complete: the rest can be written.
void Complete();
// The upload broke off, or a new one begins: the words not yet written are
// given up (the EEPROM then holds no program), unless only the count and
// the mark were left to write.
void Abandon();

// Set when Poll has something to do: the EEPROM became ready, or words came.
extern volatile bool gWake;
inline bool Wake() { return gWake; }
// Writes the next byte when the EEPROM is ready for it.
void Poll(const Machine& m);

}  // namespace store
}  // namespace firmware
}  // namespace tarnwick
