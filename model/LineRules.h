#pragma once
// How the rest of the system picks the instruction lines out of a listing.
// Both rules look at the lines with index 1 to n-2 (never the first and the
// last line) and compare a line's first characters with blanks, byte-wise as
// unsigned values, the longer text being greater when one is a prefix.
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace tarnwick {

// Two upper-case hexadecimal digits, as a byte stands in a listing line.
std::string HexByte(uint8_t value);

// Ordered byte-wise comparison: <0, 0, >0.
int CompareBytes(const std::string& a, const std::string& b);

// Counting rule: the line's first two characters are greater than two blanks.
bool CountsAsInstruction(const std::string& line);

// The line begins exactly "0x", as every instruction line the editor writes
// does: label resolution counts addresses by it, the simulator's listing mark
// counts instructions by it.
bool HasCodePrefix(const std::string& line);

// Word rule: the line's first six characters are greater than six blanks.
bool CarriesWord(const std::string& line);

// The instruction word of a line that carries one: ParseNumber of its first
// six characters. May throw ConversionError.
int32_t InstructionWord(const std::string& line);

// ProgramLength: how many of lines[1..n-2] count by the counting rule.
int32_t CountInstructions(const std::vector<std::string>& lines);

// Hands the word of every line of lines[1..n-2] that carries one to `use`, in
// listing order: what upload and simulator loading send or load. A line whose
// word cannot be read throws ConversionError once the words before it were
// handed on.
void ForEachInstructionWord(const std::vector<std::string>& lines, const std::function<void(int32_t)>& use);

// What an upload shows in Edit8, and the simulator's loading after it: the
// count line's text (`letter` and the count) and two blanks, then each word
// in decimal and one blank.
std::string CountEcho(char letter, int32_t count);
std::string WordEcho(int32_t word);

}  // namespace tarnwick
