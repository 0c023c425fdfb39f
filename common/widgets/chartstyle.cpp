#include "chartstyle.h"

#include <QAbstractAxis>
#include <QChart>
#include <QChartView>
#include <QGraphicsLayout>
#include <QLegend>

namespace {

QFont smallFont(const QFont &font)
{
    QFont small = font;
    small.setPointSizeF(small.pointSizeF() * 0.85);
    return small;
}

} // namespace

QChart *newPlainChart(const QFont &font)
{
    auto *chart = new QChart;
    chart->setMargins(QMargins(4, 4, 4, 4));
    chart->layout()->setContentsMargins(0, 0, 0, 0);
    chart->setBackgroundRoundness(0);
    // Small labels and no axis titles: the pane is low, the legend says what is drawn.
    chart->legend()->setFont(smallFont(font));
    chart->legend()->setAlignment(Qt::AlignTop);
    return chart;
}

void setSmallLabels(const QList<QAbstractAxis *> &axes, const QFont &font)
{
    for (QAbstractAxis *axis : axes)
        axis->setLabelsFont(smallFont(font));
}

void applyChartPalette(QChartView &view, const QList<QAbstractAxis *> &axes)
{
    const QPalette colours = view.palette();
    const QColor text = colours.color(QPalette::Text);
    QChart *chart = view.chart();
    chart->setBackgroundBrush(colours.brush(QPalette::Base));
    chart->legend()->setLabelColor(text);
    for (QAbstractAxis *axis : axes) {
        axis->setLabelsColor(text);
        axis->setTitleBrush(text);
        axis->setLinePenColor(text);
        QColor grid = text;
        grid.setAlpha(50);
        axis->setGridLineColor(grid);
    }
    view.setBackgroundBrush(colours.brush(QPalette::Base));
}
