#pragma once
// The model keeps its texts as UTF-8 std::string; the widgets take QString.
#include <QString>
#include <string>

namespace winkit {

inline QString Q(const std::string& text) {
    return QString::fromStdString(text);
}

inline std::string S(const QString& text) {
    return text.toStdString();
}

}  // namespace winkit
