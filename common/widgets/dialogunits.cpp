#include "dialogunits.h"

#include <QFontMetrics>

namespace {
int scale(int value, int base, int divisor)
{
    return (value * base + divisor / 2) / divisor;
}
} // namespace

DialogUnits::DialogUnits(const QFont &font)
{
    const QFontMetrics metrics(font);
    const int alphabet =
        metrics.horizontalAdvance(QStringLiteral("ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz"));
    baseX_ = (alphabet / 26 + 1) / 2;
    baseY_ = metrics.height();
}

QRect DialogUnits::toPixels(const QRect &units) const
{
    return {scale(units.x(), baseX_, 4), scale(units.y(), baseY_, 8), scale(units.width(), baseX_, 4),
            scale(units.height(), baseY_, 8)};
}

QSize DialogUnits::toPixels(const QSize &units) const
{
    return {scale(units.width(), baseX_, 4), scale(units.height(), baseY_, 8)};
}
