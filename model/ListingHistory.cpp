#include "model/ListingHistory.h"

#include <string_view>
#include <unordered_map>

namespace tarnwick {

ListingState::ListingState(const std::vector<std::string>& lines, int selected, const ListingState* shareWith)
    : selected_(selected) {
    std::unordered_map<std::string_view, std::shared_ptr<const std::string>> known;
    if (shareWith)
        for (const auto& line : shareWith->lines_) known.emplace(*line, line);
    lines_.reserve(lines.size());
    for (const std::string& line : lines) {
        const auto found = known.find(line);
        lines_.push_back(found != known.end() ? found->second : std::make_shared<const std::string>(line));
    }
}

std::vector<std::string> ListingState::Lines() const {
    std::vector<std::string> lines;
    lines.reserve(lines_.size());
    for (const auto& line : lines_) lines.push_back(*line);
    return lines;
}

bool ListingState::SameLines(const std::vector<std::string>& lines) const {
    if (lines.size() != lines_.size()) return false;
    for (std::size_t i = 0; i < lines.size(); ++i)
        if (*lines_[i] != lines[i]) return false;
    return true;
}

const ListingState* ListingHistory::Latest() const {
    if (!undo_.empty()) return &undo_.back();
    if (!redo_.empty()) return &redo_.back();
    return nullptr;
}

ListingState ListingHistory::Capture(const std::vector<std::string>& lines, int selected) const {
    return ListingState(lines, selected, Latest());
}

void ListingHistory::Changed(ListingState before) {
    redo_.clear();
    undo_.push_back(std::move(before));
    if (undo_.size() > kDepth) undo_.erase(undo_.begin());
}

void ListingHistory::Changed(const std::vector<std::string>& before, int selectedBefore) {
    Changed(Capture(before, selectedBefore));
}

ListingState ListingHistory::Undo(const std::vector<std::string>& current, int selected) {
    ListingState back = std::move(undo_.back());
    undo_.pop_back();
    redo_.push_back(ListingState(current, selected, &back));
    return back;
}

ListingState ListingHistory::Redo(const std::vector<std::string>& current, int selected) {
    ListingState forward = std::move(redo_.back());
    redo_.pop_back();
    undo_.push_back(ListingState(current, selected, &forward));
    return forward;
}

}  // namespace tarnwick
