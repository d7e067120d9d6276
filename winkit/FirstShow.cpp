/*
 * Runs an action once, on a window's first Show event, through an event filter. The filter is a
 * child of the window, so it is deleted with the window if the window is never shown.
 */
#include "winkit/FirstShow.h"

#include <QEvent>
#include <QWidget>

namespace winkit {

namespace {

class FirstShow : public QObject {
public:
    FirstShow(QWidget* window, std::function<void()> action) : QObject(window), action_(std::move(action)) {}

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() != QEvent::Show) return false;
        // The filter is removed before the action runs, so a Show caused by the action does not
        // run it again. deleteLater keeps the filter alive until this call returns.
        watched->removeEventFilter(this);
        deleteLater();
        action_();
        return false;
    }

private:
    std::function<void()> action_;
};

}  // namespace

void OnFirstShow(QWidget* window, std::function<void()> action) {
    window->installEventFilter(new FirstShow(window, std::move(action)));
}

}  // namespace winkit
