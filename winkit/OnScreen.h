#pragma once
// A window opens where it was placed when it fits on its screen; otherwise it
// is moved inside the screen's available area (without the task bar), as at
// a high scale factor on a small screen.
#include <QPoint>
#include <QRect>

class QWidget;

namespace winkit {

// The top-left corner for a window whose frame is `frame`: unchanged when the
// frame lies inside `available`, else moved the least way inside it. A frame
// wider or taller than the area fits nowhere in it: no move would show it
// whole, so it keeps the place it was given.
QPoint PlaceInside(const QRect& frame, const QRect& available);

// Applies PlaceInside when `window` is first shown, on the screen it opens on.
void KeepOnScreen(QWidget* window);

}  // namespace winkit
