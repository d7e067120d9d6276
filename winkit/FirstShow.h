#pragma once
// Work that only matters once a window is seen, done when it is first
// shown rather than when it is made: a window created hidden at start then
// costs the start nothing for it.
#include <functional>

class QWidget;

namespace winkit {

// Runs `action` once, when `window` is first shown (before it is drawn).
void OnFirstShow(QWidget* window, std::function<void()> action);

}  // namespace winkit
