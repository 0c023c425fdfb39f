#pragma once

#include <QList>
#include <QString>

class QCategoryAxis;
class QColor;
class QScatterSeries;
class QValueAxis;

// Even steps for an axis from 0: 1, 2 or 5 times a power of ten, at most
// `most` of them up to a top that holds highest.
struct EvenTicks {
    double step = 1;
    double top = 1;
};
EvenTicks evenTicks(double highest, int most = 5);

// A round-trip time where a tick stands: microseconds below a millisecond,
// else milliseconds with the decimals the step needs ("0", "200 µs",
// "1.5 ms", "20 ms").
QString tickTimeText(double ms, double step);

// A time axis from 0 with even ticks labelled in fitting units.
void setTimeTicks(QCategoryAxis &axis, double highestMs);
// A count axis (echoes, hops) from first to last with ticks on whole
// numbers only.
void setCountTicks(QValueAxis &axis, int first, int last);

// Lost probes drawn as red crosses with a halo of the background, which stand
// out on dark and light palettes alike.
void drawAsLossMarks(QScatterSeries &series, const QColor &background);
