#pragma once
// A button whose caption and width change with its state needs a font in
// which every caption fits the width it is shown at.
#include <QFont>
#include <QPushButton>
#include <QString>
#include <utility>
#include <vector>

namespace winkit {

struct CaptionAtWidth {
    QString caption;
    int width;
};

// The button's font, made as small as needed (but no larger than it is)
// for each caption to fit inside the button's frame at its width.
QFont FontFittingCaptions(const QPushButton& button, const std::vector<CaptionAtWidth>& captions);

}  // namespace winkit
