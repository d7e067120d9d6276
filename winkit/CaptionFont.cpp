#include "winkit/CaptionFont.h"

#include <QFontInfo>
#include <QFontMetrics>
#include <QStyle>
#include <QStyleOptionButton>

namespace winkit {

namespace {

constexpr int kSmallestPixels = 6;

// The room the style leaves for the caption inside a button of `width`,
// less a pixel on either side so that no letter touches the frame.
int CaptionRoom(const QPushButton& button, int width) {
    QStyleOptionButton option;
    option.initFrom(&button);
    option.rect = QRect(0, 0, width, button.height());
    return button.style()->subElementRect(QStyle::SE_PushButtonContents, &option, &button).width() - 2;
}

}  // namespace

QFont FontFittingCaptions(const QPushButton& button, const std::vector<CaptionAtWidth>& captions) {
    auto fits = [&](const QFont& font) {
        const QFontMetrics metrics(font);
        for (const CaptionAtWidth& c : captions)
            if (metrics.horizontalAdvance(c.caption) > CaptionRoom(button, c.width)) return false;
        return true;
    };
    QFont font = button.font();
    for (int pixels = QFontInfo(font).pixelSize(); !fits(font) && pixels > kSmallestPixels;) font.setPixelSize(--pixels);
    return font;
}

}  // namespace winkit
