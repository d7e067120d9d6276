#pragma once
// Every event handler runs inside one guard: an error that the handler does
// not catch ends the handler and is shown in the standard error dialog, and
// the program goes on. Qt must never see an exception leave a slot.
#include <QObject>
#include <functional>
#include <type_traits>

namespace winkit {

void RunGuarded(const std::function<void()>& handler);

// connect() with the handler wrapped in RunGuarded. The handler takes the
// signal's arguments or none.
template <class Sender, class Signal, class Handler>
QMetaObject::Connection On(Sender* sender, Signal signal, QObject* context, Handler handler) {
    return QObject::connect(sender, signal, context, [handler](auto&&... args) {
        RunGuarded([&] {
            if constexpr (std::is_invocable_v<const Handler&, decltype(args)...>)
                handler(args...);
            else
                handler();
        });
    });
}

}  // namespace winkit
