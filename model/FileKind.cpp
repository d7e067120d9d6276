/*
 * Asks std::filesystem::status, which follows links, for the path's type; an error is kept in ec,
 * and its type then matches none of the four cases, so the result is false.
 */
#include "model/FileKind.h"

#include <filesystem>
#include <system_error>

namespace tarnwick {

namespace fs = std::filesystem;

bool IsPipeOrDevice(const std::string& path) {
    std::error_code ec;
    switch (fs::status(path, ec).type()) {
    case fs::file_type::fifo:
    case fs::file_type::character:
    case fs::file_type::block:
    case fs::file_type::socket: return true;
    default: return false;
    }
}

}  // namespace tarnwick
