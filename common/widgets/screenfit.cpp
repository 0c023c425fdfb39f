#include "screenfit.h"

#include <QGuiApplication>
#include <QScreen>

#include <limits>

namespace {

qint64 overlap(const QRect &a, const QRect &b)
{
    const QRect common = a.intersected(b);
    return common.isEmpty() ? 0 : qint64(common.width()) * common.height();
}

qint64 distance(const QRect &area, const QPoint &point)
{
    const qint64 dx = qMax<qint64>(0, qMax<qint64>(area.left() - point.x(), point.x() - area.right()));
    const qint64 dy = qMax<qint64>(0, qMax<qint64>(area.top() - point.y(), point.y() - area.bottom()));
    return dx * dx + dy * dy;
}

QRect nearestArea(const QRect &rect)
{
    QRect best;
    qint64 bestOverlap = 0;
    qint64 bestDistance = std::numeric_limits<qint64>::max();
    for (const QScreen *screen : QGuiApplication::screens()) {
        const QRect area = screen->availableGeometry();
        const qint64 shared = overlap(area, rect);
        const qint64 away = distance(area, rect.center());
        if (shared > bestOverlap || (bestOverlap == 0 && shared == 0 && away < bestDistance)) {
            best = area;
            bestOverlap = shared;
            bestDistance = away;
        }
    }
    return best;
}

} // namespace

QRect fitOntoScreen(const QRect &rect)
{
    const QRect area = nearestArea(rect);
    if (area.isEmpty())
        return rect;
    QRect fitted(rect.topLeft(), rect.size().boundedTo(area.size()));
    fitted.moveLeft(qBound(area.left(), fitted.left(), area.right() - fitted.width() + 1));
    fitted.moveTop(qBound(area.top(), fitted.top(), area.bottom() - fitted.height() + 1));
    return fitted;
}
