/*
 * Copies the lines end to end with space reserved once, and compares a listing against its own
 * span for each line, using the end offsets. Lines that are only joined or split differently still
 * differ.
 */
#include "model/ListingCopy.h"

namespace tarnwick {

ListingCopy::ListingCopy(const std::vector<std::string>& lines) {
    std::size_t total = 0;
    for (const std::string& line : lines) total += line.size();
    bytes_.reserve(total);
    ends_.reserve(lines.size());
    for (const std::string& line : lines) {
        bytes_ += line;
        ends_.push_back(bytes_.size());
    }
}

bool ListingCopy::Same(const std::vector<std::string>& lines) const {
    if (lines.size() != ends_.size()) return false;
    std::size_t start = 0;
    for (std::size_t i = 0; i < lines.size(); ++i) {
        // Each line is compared with its own span only. For "ab","c" the ends are 2,3, so "a","bc"
        // fails at the first line.
        if (bytes_.compare(start, ends_[i] - start, lines[i]) != 0) return false;
        start = ends_[i];
    }
    return true;
}

}  // namespace tarnwick
