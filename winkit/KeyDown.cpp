/*
 * Installs an event filter that turns each key press on a widget into a Windows virtual-key code.
 * It calls the handler inside RunGuarded, so a throwing handler shows an error rather than leaving
 * Qt's event dispatch. The filter is a child of the widget and is deleted with it. Returning false
 * lets the widget process the key as well.
 */
#include "winkit/KeyDown.h"

#include <QKeyEvent>
#include <QWidget>

#include "winkit/Guard.h"

namespace winkit {
namespace {

class KeyDownFilter : public QObject {
public:
    KeyDownFilter(QWidget* widget, std::function<void(int)> handler)
        : QObject(widget), handler_(std::move(handler)) {}

protected:
    bool eventFilter(QObject*, QEvent* event) override {
        if (event->type() == QEvent::KeyPress) {
            int key = VirtualKey(static_cast<QKeyEvent*>(event)->key());
            RunGuarded([&] { handler_(key); });
        }
        return false;
    }

private:
    std::function<void(int)> handler_;
};

}  // namespace

int VirtualKey(int qtKey) {
    if ((qtKey >= Qt::Key_0 && qtKey <= Qt::Key_9) || (qtKey >= Qt::Key_A && qtKey <= Qt::Key_Z))
        return qtKey;  // same codes
    switch (qtKey) {
    case Qt::Key_Backspace: return 8;
    case Qt::Key_Tab: return 9;
    case Qt::Key_Return:
    case Qt::Key_Enter: return 13;
    case Qt::Key_Escape: return 27;
    case Qt::Key_Space: return 32;
    case Qt::Key_PageUp: return 33;
    case Qt::Key_PageDown: return 34;
    case Qt::Key_End: return 35;
    case Qt::Key_Home: return 36;
    case Qt::Key_Left: return 37;
    case Qt::Key_Up: return 38;
    case Qt::Key_Right: return 39;
    case Qt::Key_Down: return 40;
    case Qt::Key_Insert: return 45;
    case Qt::Key_Delete: return 46;
    default: return 0;
    }
}

void OnKeyDown(QWidget* widget, std::function<void(int)> handler) {
    widget->installEventFilter(new KeyDownFilter(widget, std::move(handler)));
}

}  // namespace winkit
