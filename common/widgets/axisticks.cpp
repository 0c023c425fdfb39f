#include "axisticks.h"

#include <QCategoryAxis>
#include <QImage>
#include <QPainter>
#include <QScatterSeries>
#include <QValueAxis>

#include <algorithm>
#include <cmath>

namespace {

constexpr double kSmallestStepMs = 0.001; // a microsecond
constexpr int kLossMarkSize = 11;

// Decimals that tell two steps apart: 0.5 needs one, 0.05 two.
int decimalsFor(double step)
{
    return std::max(0, int(std::ceil(-std::log10(step) - 1e-9)));
}

} // namespace

EvenTicks evenTicks(double highest, int most)
{
    highest = std::max(highest, kSmallestStepMs);
    const double rough = highest / std::max(most, 1);
    const double power = std::pow(10.0, std::floor(std::log10(rough)));
    double step = 10 * power;
    for (const double factor : {1.0, 2.0, 5.0})
        if (factor * power >= rough - 1e-12) {
            step = factor * power;
            break;
        }
    step = std::max(step, kSmallestStepMs);
    return {step, std::ceil(highest / step - 1e-9) * step};
}

QString tickTimeText(double ms, double step)
{
    if (ms <= 0)
        return QStringLiteral("0");
    if (ms < 1 - 1e-9)
        return QStringLiteral("%1 µs").arg(std::llround(ms * 1000));
    return QStringLiteral("%1 ms").arg(QString::number(ms, 'f', step < 1 ? decimalsFor(step) : 0));
}

void setTimeTicks(QCategoryAxis &axis, double highestMs)
{
    const EvenTicks ticks = evenTicks(highestMs * 1.05);
    for (const QString &label : axis.categoriesLabels())
        axis.remove(label);
    axis.setLabelsPosition(QCategoryAxis::AxisLabelsPositionOnValue);
    axis.setStartValue(0);
    axis.setRange(0, ticks.top);
    const int count = int(std::lround(ticks.top / ticks.step));
    for (int i = 1; i <= count; ++i)
        axis.append(tickTimeText(i * ticks.step, ticks.step), i * ticks.step);
}

void setCountTicks(QValueAxis &axis, int first, int last)
{
    last = std::max(last, first + 1);
    const double step = std::max(1.0, evenTicks(last - first, 10).step);
    axis.setRange(first, last);
    axis.setTickType(QValueAxis::TicksDynamic);
    axis.setTickAnchor(0);
    axis.setTickInterval(std::round(step));
    axis.setLabelFormat(QStringLiteral("%d"));
}

void drawAsLossMarks(QScatterSeries &series, const QColor &background)
{
    QImage mark(kLossMarkSize, kLossMarkSize, QImage::Format_ARGB32_Premultiplied);
    mark.fill(Qt::transparent);
    QPainter painter(&mark);
    painter.setRenderHint(QPainter::Antialiasing);
    const QLineF strokes[] = {{1.5, 1.5, kLossMarkSize - 1.5, kLossMarkSize - 1.5},
                              {1.5, kLossMarkSize - 1.5, kLossMarkSize - 1.5, 1.5}};
    painter.setPen(QPen(background, 4, Qt::SolidLine, Qt::RoundCap));
    painter.drawLines(strokes, 2);
    // Bright enough on a dark background, deep enough on a light one.
    const QColor red = background.lightnessF() < 0.5 ? QColor(255, 96, 96) : QColor(204, 0, 0);
    painter.setPen(QPen(red, 2, Qt::SolidLine, Qt::RoundCap));
    painter.drawLines(strokes, 2);
    painter.end();
    series.setMarkerShape(QScatterSeries::MarkerShapeRectangle);
    series.setMarkerSize(kLossMarkSize);
    series.setPen(QColor(Qt::transparent));
    series.setBrush(mark);
}
