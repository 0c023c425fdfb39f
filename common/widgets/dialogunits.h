#pragma once

#include <QFont>
#include <QRect>

// Dialog units: a quarter of the font's average character width across, an
// eighth of its height down, so layouts scale with the user's font.
class DialogUnits {
public:
    explicit DialogUnits(const QFont &font);
    QRect toPixels(const QRect &units) const;
    QSize toPixels(const QSize &units) const;

    // Pixel distances measured on the classic 8-point dialog font (6 by 13
    // pixel base units), rescaled to this font so controls keep their spacing.
    int scaleReferenceX(int pixels) const { return (pixels * baseX_ + 3) / 6; }
    int scaleReferenceY(int pixels) const { return (pixels * baseY_ + 6) / 13; }

private:
    int baseX_;
    int baseY_;
};
