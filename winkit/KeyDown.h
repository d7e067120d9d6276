#pragma once
// Key-down events with Windows virtual-key codes (Enter 13,
// Delete 46, ...), which the handlers compare against. The key is not
// swallowed: the control still handles it as usual afterwards.
#include <QObject>
#include <functional>

class QWidget;

namespace winkit {

// The virtual-key code of a Qt key, 0 for keys no handler looks at.
int VirtualKey(int qtKey);

// Calls handler(virtual key) for every key pressed in `widget`, guarded.
void OnKeyDown(QWidget* widget, std::function<void(int)> handler);

}  // namespace winkit
