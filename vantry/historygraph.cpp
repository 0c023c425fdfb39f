#include "historygraph.h"

#include "chartstyle.h"
#include "hosthistory.h"

#include <QAreaSeries>
#include <QChartView>
#include <QComboBox>
#include <QDateTime>
#include <QDateTimeAxis>
#include <QEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineSeries>
#include <QScatterSeries>
#include <QValueAxis>
#include <QVBoxLayout>

#include <algorithm>

namespace {

struct SpanEntry {
    const char *text;
    const char *phrase; // as the availability line says it
    HistorySpan span;
    const char *timeFormat;
};
const SpanEntry kSpans[] = {
    {"Last hour", "the last hour", HistorySpan::Hour, "HH:mm"},
    {"Last day", "the last day", HistorySpan::Day, "HH:mm"},
    {"Last week", "the last week", HistorySpan::Week, "ddd d"},
    {"Last month", "the last month", HistorySpan::Month, "MMM d"},
};

// The span the box shows.
const SpanEntry &chosenSpan(const QComboBox &box)
{
    return kSpans[std::max(box.currentIndex(), 0)];
}

QString availabilityText(const std::vector<HistorySample> &samples, const char *phrase)
{
    const std::optional<double> percent = availabilityPercent(samples);
    if (!percent)
        return QStringLiteral("No checks in %1").arg(QLatin1String(phrase));
    return QStringLiteral("Available %1% of %2 checks in %3")
        .arg(QString::number(*percent, 'f', 1))
        .arg(samples.size())
        .arg(QLatin1String(phrase));
}

} // namespace

HistoryGraph::HistoryGraph(HostHistory *history, QWidget *parent)
    : QWidget(parent), history_(history), spanBox_(new QComboBox(this)), availability_(new QLabel(this)),
      view_(new QChartView(this)), median_(new QLineSeries), lowest_(new QLineSeries), highest_(new QLineSeries),
      band_(new QAreaSeries(highest_, lowest_)), failures_(new QScatterSeries), timeAxis_(new QDateTimeAxis),
      rttAxis_(new QValueAxis)
{
    auto *spanLabel = new QLabel(QStringLiteral("&Span:"), this);
    spanLabel->setBuddy(spanBox_);
    for (const auto &entry : kSpans)
        spanBox_->addItem(QLatin1String(entry.text));
    spanBox_->setAccessibleName(QStringLiteral("Span"));
    availability_->setAccessibleName(QStringLiteral("Availability"));

    QChart *chart = newPlainChart(font());
    band_->setName(QStringLiteral("Fastest to slowest"));
    median_->setName(QStringLiteral("Median RTT"));
    failures_->setName(QStringLiteral("Failed checks"));
    failures_->setMarkerShape(QScatterSeries::MarkerShapeRotatedRectangle);
    failures_->setMarkerSize(9);
    for (QAbstractSeries *series : std::initializer_list<QAbstractSeries *>{band_, median_, failures_})
        chart->addSeries(series);
    setSmallLabels({timeAxis_, rttAxis_}, font());
    chart->addAxis(timeAxis_, Qt::AlignBottom);
    chart->addAxis(rttAxis_, Qt::AlignLeft);
    for (QAbstractSeries *series : std::initializer_list<QAbstractSeries *>{band_, median_, failures_}) {
        series->attachAxis(timeAxis_);
        series->attachAxis(rttAxis_);
    }
    view_->setChart(chart);
    view_->setRenderHint(QPainter::Antialiasing);
    view_->setAccessibleName(QStringLiteral("Round-trip time history"));
    view_->setFocusPolicy(Qt::NoFocus); // what it shows is its description and the availability line
    view_->setMinimumHeight(120);

    auto *top = new QHBoxLayout;
    top->addWidget(spanLabel);
    top->addWidget(spanBox_);
    top->addSpacing(12);
    top->addWidget(availability_, 1);
    auto *layout = new QVBoxLayout(this);
    layout->addLayout(top);
    layout->addWidget(view_, 1);

    connect(spanBox_, &QComboBox::currentIndexChanged, this, &HistoryGraph::read);
    if (history_)
        connect(history_, &HostHistory::samplesRead, this,
                [this](int ticket, const QString &, const std::vector<HistorySample> &samples) {
                    if (ticket == ticket_)
                        showSamples(samples, readUntilMs_);
                });
    applyPalette();
    showSamples({}, QDateTime::currentMSecsSinceEpoch());
}

HistorySpan HistoryGraph::span() const
{
    return chosenSpan(*spanBox_).span;
}

void HistoryGraph::showHost(const QString &host)
{
    host_ = host;
    read();
}

void HistoryGraph::read()
{
    readUntilMs_ = QDateTime::currentMSecsSinceEpoch();
    if (!history_ || host_.isEmpty()) {
        ticket_ = 0;
        showSamples({}, readUntilMs_);
        return;
    }
    ticket_ = history_->read(host_, readUntilMs_ - spanMs(span()), readUntilMs_);
}

void HistoryGraph::showSamples(const std::vector<HistorySample> &samples, qint64 toMs)
{
    const SpanEntry &entry = chosenSpan(*spanBox_);
    const qint64 fromMs = toMs - spanMs(entry.span);
    const std::vector<HistoryBucket> buckets = historyBuckets(samples, fromMs, toMs, spanBuckets(entry.span));
    QList<QPointF> medians, lows, highs, failed;
    double top = 0;
    for (const HistoryBucket &bucket : buckets) {
        const double middle = double(bucket.startMs + bucket.endMs) / 2;
        if (bucket.failures > 0)
            failed.append(QPointF(middle, 0)); // on the axis: no time to show
        if (!bucket.medianMs)
            continue;
        medians.append(QPointF(middle, *bucket.medianMs));
        lows.append(QPointF(middle, *bucket.minMs));
        highs.append(QPointF(middle, *bucket.maxMs));
        top = std::max(top, *bucket.maxMs);
    }
    median_->replace(medians);
    lowest_->replace(lows);
    highest_->replace(highs);
    failures_->replace(failed);
    timeAxis_->setFormat(QLatin1String(entry.timeFormat));
    timeAxis_->setRange(QDateTime::fromMSecsSinceEpoch(fromMs), QDateTime::fromMSecsSinceEpoch(toMs));
    timeAxis_->setTickCount(5);
    top = top > 0 ? top * 1.15 : 1.0;
    rttAxis_->setRange(0, top);
    rttAxis_->setLabelFormat(top < 1        ? QStringLiteral("%.2f ms")
                                 : top < 10 ? QStringLiteral("%.1f ms")
                                            : QStringLiteral("%.0f ms"));
    availability_->setText(availabilityText(samples, entry.phrase));
    view_->setAccessibleDescription(availability_->text());
    emit shown();
}

void HistoryGraph::changeEvent(QEvent *event)
{
    QWidget::changeEvent(event);
    if (event->type() == QEvent::PaletteChange || event->type() == QEvent::StyleChange)
        applyPalette();
}

void HistoryGraph::applyPalette()
{
    applyChartPalette(*view_, {timeAxis_, rttAxis_});
    const QPalette colours = palette();
    const QColor line = colours.color(QPalette::Highlight);
    median_->setPen(QPen(line, 2));
    QColor fill = line;
    fill.setAlpha(60);
    band_->setBrush(fill);
    band_->setPen(Qt::NoPen);
    // A mark in the text colour with a halo of the background: seen on either theme.
    failures_->setColor(colours.color(QPalette::Text));
    failures_->setBorderColor(colours.color(QPalette::Base));
}
