#pragma once

#include "latencysamples.h"

#include <QChartView>

class QCategoryAxis;
class QLineSeries;
class QScatterSeries;
class QValueAxis;

// The round trips of one run as a graph: a line through the answered echoes
// (or hops), a red cross on the axis for each one lost, a square where a
// watched hop's route changed, the run's figures in the legend, even ticks
// in fitting units. Colours come from the palette, so it reads on dark themes too.
class LatencyGraph : public QChartView {
public:
    LatencyGraph(LatencyAxis axis, QWidget *parent = nullptr);

    LatencyAxis axis() const { return axis_; }
    // Ping's echoes, Trace's hops, or one hop's probes over time.
    void setAxis(LatencyAxis axis) { axis_ = axis; }
    void showSamples(const LatencySamples &samples);

    // What it draws, as data.
    const QLineSeries *answered() const { return answered_; }
    const QScatterSeries *lost() const { return lost_; }
    const QScatterSeries *changes() const { return changes_; }
    const QValueAxis *countAxis() const { return xAxis_; }
    QCategoryAxis *timeAxis() const { return yAxis_; }
    QString summary() const;

protected:
    void changeEvent(QEvent *event) override;

private:
    void applyPalette();

    LatencyAxis axis_;
    QLineSeries *answered_;
    QScatterSeries *lost_;
    QScatterSeries *changes_; // where a watched hop's route changed
    QValueAxis *xAxis_;
    QCategoryAxis *yAxis_;
};
