#pragma once

#include <QList>

class QAbstractAxis;
class QChart;
class QChartView;
class QFont;

// A chart as both programs draw them: small margins, square corners, small
// labels, the legend on top.
QChart *newPlainChart(const QFont &font);
// Axes with the small labels of a plain chart.
void setSmallLabels(const QList<QAbstractAxis *> &axes, const QFont &font);
// The chart's background, legend and axes in the view's palette colours, so
// it reads on dark themes as on light ones.
void applyChartPalette(QChartView &view, const QList<QAbstractAxis *> &axes);
