/*
 * Moves a window, on its first show, to the nearest place where its whole frame lies inside the
 * available area of the screen under its centre. When no screen is under the centre, the window's
 * own screen is used. PlaceInside clamps each axis on its own.
 */
#include "winkit/OnScreen.h"

#include <QGuiApplication>
#include <QScreen>
#include <QWidget>
#include <algorithm>

#include "winkit/FirstShow.h"

namespace winkit {

namespace {

int PlaceAlong(int start, int length, int areaStart, int areaLength) {
    // Example: start 1900, length 400 and area 0..1920 give an upper bound of 1520, so the window
    // moves to 1520; start -30 moves to 0.
    return std::clamp(start, areaStart, areaStart + areaLength - length);
}

}  // namespace

QPoint PlaceInside(const QRect& frame, const QRect& available) {
    if (frame.width() > available.width() || frame.height() > available.height()) return frame.topLeft();
    return {PlaceAlong(frame.x(), frame.width(), available.x(), available.width()),
            PlaceAlong(frame.y(), frame.height(), available.y(), available.height())};
}

// Once, on the first Show: later the user places the window.
void KeepOnScreen(QWidget* window) {
    OnFirstShow(window, [window] {
        const QRect frame = window->frameGeometry();
        QScreen* screen = QGuiApplication::screenAt(frame.center());
        if (!screen) screen = window->screen();
        if (!screen) return;
        const QPoint place = PlaceInside(frame, screen->availableGeometry());
        if (place != frame.topLeft()) window->move(place);
    });
}

}  // namespace winkit
