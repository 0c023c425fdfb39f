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

private:
    int baseX_;
    int baseY_;
};
