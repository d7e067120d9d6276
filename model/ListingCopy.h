#pragma once
// A compact copy of a listing's lines (their bytes end to end), to tell
// later whether the listing still is the same: the listing as last saved.
#include <cstddef>
#include <string>
#include <vector>

namespace tarnwick {

class ListingCopy {
public:
    ListingCopy() = default;
    explicit ListingCopy(const std::vector<std::string>& lines);

    bool Same(const std::vector<std::string>& lines) const;

private:
    std::string bytes_;
    std::vector<std::size_t> ends_;  // where each line ends in bytes_
};

}  // namespace tarnwick
