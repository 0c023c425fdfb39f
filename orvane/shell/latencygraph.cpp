#include "latencygraph.h"

#include "axisticks.h"
#include "chartstyle.h"
#include "runstatistics.h"

#include <QCategoryAxis>
#include <QEvent>
#include <QLegend>
#include <QLegendMarker>
#include <QLineSeries>
#include <QScatterSeries>
#include <QValueAxis>

#include <algorithm>

LatencyGraph::LatencyGraph(LatencyAxis axis, QWidget *parent)
    : QChartView(parent), axis_(axis), answered_(new QLineSeries), lost_(new QScatterSeries),
      changes_(new QScatterSeries), xAxis_(new QValueAxis), yAxis_(new QCategoryAxis)
{
    QChart *chart = newPlainChart(font());
    chart->addSeries(answered_);
    chart->addSeries(lost_);
    chart->addSeries(changes_);
    changes_->setMarkerShape(QScatterSeries::MarkerShapeRectangle);
    changes_->setMarkerSize(11);
    answered_->setPointsVisible(true);
    setSmallLabels({xAxis_, yAxis_}, font());
    chart->addAxis(xAxis_, Qt::AlignBottom);
    chart->addAxis(yAxis_, Qt::AlignLeft);
    for (QAbstractSeries *series : {static_cast<QAbstractSeries *>(answered_), static_cast<QAbstractSeries *>(lost_),
                                    static_cast<QAbstractSeries *>(changes_)}) {
        series->attachAxis(xAxis_);
        series->attachAxis(yAxis_);
    }
    setChart(chart);
    setRenderHint(QPainter::Antialiasing);
    setFocusPolicy(Qt::NoFocus);
    setAccessibleName(QStringLiteral("Round-trip times"));
    applyPalette();
    showSamples({});
}

void LatencyGraph::showSamples(const LatencySamples &samples)
{
    answered_->replace(samples.answered);
    QList<QPointF> lost;
    for (const int x : samples.lost)
        lost.append(QPointF(x, 0)); // on the axis: no time to show
    lost_->replace(lost);
    // A watched hop's graph names its hop: the legend is all that says which one.
    const QString of = samples.subject.isEmpty() ? QString() : samples.subject + QStringLiteral(": ");
    answered_->setName(of
                       + (samples.answered.isEmpty()
                              ? QStringLiteral("RTT")
                              : QStringLiteral("RTT min/avg/max %1/%2/%3 ms")
                                    .arg(millisecondsText(samples.minMs), millisecondsText(samples.avgMs),
                                         millisecondsText(samples.maxMs))));
    lost_->setName(QStringLiteral("Lost %1 of %2 %3")
                       .arg(samples.lost.size())
                       .arg(samples.count())
                       .arg(axis_ == LatencyAxis::Hop ? QStringLiteral("hops") : QStringLiteral("echoes")));
    changes_->replace(samples.changes);
    changes_->setName(QStringLiteral("Route changed %1 time(s)").arg(samples.changes.size()));
    for (QLegendMarker *marker : chart()->legend()->markers(changes_))
        marker->setVisible(!samples.changes.isEmpty());
    int last = 1;
    for (const QPointF &point : samples.answered)
        last = std::max(last, static_cast<int>(point.x()));
    for (const int x : samples.lost)
        last = std::max(last, x);
    setCountTicks(*xAxis_, 1, last);
    setTimeTicks(*yAxis_, samples.answered.isEmpty() ? 1.0 : samples.maxMs);
    setAccessibleDescription(summary());
}

QString LatencyGraph::summary() const
{
    const QString said = answered_->name() + QStringLiteral("; ") + lost_->name();
    return changes_->count() > 0 ? said + QStringLiteral("; ") + changes_->name() : said;
}

void LatencyGraph::changeEvent(QEvent *event)
{
    QChartView::changeEvent(event);
    if (event->type() == QEvent::PaletteChange || event->type() == QEvent::StyleChange)
        applyPalette();
}

void LatencyGraph::applyPalette()
{
    applyChartPalette(*this, {xAxis_, yAxis_});
    const QPalette colours = palette();
    QPen line(colours.color(QPalette::Highlight), 2);
    answered_->setPen(line);
    answered_->setColor(colours.color(QPalette::Highlight));
    drawAsLossMarks(*lost_, colours.color(QPalette::Base));
    // The text colour reads on dark and light palettes alike, apart from the line's.
    changes_->setColor(colours.color(QPalette::Base));
    changes_->setBorderColor(colours.color(QPalette::Text));
    changes_->setPen(QPen(colours.color(QPalette::Text), 2));
}
