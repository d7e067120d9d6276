#pragma once
// How the rest of the system picks the instruction lines out of a listing.
// Both rules look at the lines with index 1 to n-2 (never the first and the
// last line) and compare a line's first characters with blanks, byte-wise as
// unsigned values, the longer text being greater when one is a prefix.
#include <cstdint>
#include <string>
#include <vector>

namespace tarnwick {

// Ordered byte-wise comparison: <0, 0, >0.
int CompareBytes(const std::string& a, const std::string& b);

// Counting rule: the line's first two characters are greater than two blanks.
bool CountsAsInstruction(const std::string& line);

// Word rule: the line's first six characters are greater than six blanks.
bool CarriesWord(const std::string& line);

// The instruction word of a line that carries one: ParseNumber of its first
// six characters. May throw ConversionError.
int32_t InstructionWord(const std::string& line);

// ProgramLength: how many of lines[1..n-2] count by the counting rule.
int32_t CountInstructions(const std::vector<std::string>& lines);

}  // namespace tarnwick
