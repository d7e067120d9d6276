#include "winkit/OnScreen.h"

#include <QEvent>
#include <QGuiApplication>
#include <QScreen>
#include <QWidget>
#include <algorithm>

namespace winkit {

namespace {

int PlaceAlong(int start, int length, int areaStart, int areaLength) {
    return std::clamp(start, areaStart, areaStart + areaLength - length);
}

// Acts once, on the first Show: later the user places the window.
class FirstShow : public QObject {
public:
    explicit FirstShow(QWidget* window) : QObject(window), window_(window) {}

protected:
    bool eventFilter(QObject*, QEvent* event) override {
        if (event->type() != QEvent::Show) return false;
        const QRect frame = window_->frameGeometry();
        QScreen* screen = QGuiApplication::screenAt(frame.center());
        if (!screen) screen = window_->screen();
        if (screen) {
            const QPoint place = PlaceInside(frame, screen->availableGeometry());
            if (place != frame.topLeft()) window_->move(place);
        }
        window_->removeEventFilter(this);
        deleteLater();
        return false;
    }

private:
    QWidget* window_;
};

}  // namespace

QPoint PlaceInside(const QRect& frame, const QRect& available) {
    if (frame.width() > available.width() || frame.height() > available.height()) return frame.topLeft();
    return {PlaceAlong(frame.x(), frame.width(), available.x(), available.width()),
            PlaceAlong(frame.y(), frame.height(), available.y(), available.height())};
}

void KeepOnScreen(QWidget* window) { window->installEventFilter(new FirstShow(window)); }

}  // namespace winkit
