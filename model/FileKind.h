#pragma once
// What a path names, for the readers and writers of files the user chose.
#include <string>

namespace tarnwick {

// Whether the path names a FIFO, a device or a socket (through links): a
// read could wait for a writer or never end, and a write would put a plain
// file in its place.
bool IsPipeOrDevice(const std::string& path);

}  // namespace tarnwick
