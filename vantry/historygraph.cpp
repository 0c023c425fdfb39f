#include "historygraph.h"

#include "axisticks.h"
#include "chartstyle.h"
#include "historycsv.h"
#include "hosthistory.h"
#include "messages.h"

#include <QAreaSeries>
#include <QCategoryAxis>
#include <QChartView>
#include <QComboBox>
#include <QDateEdit>
#include <QDialog>
#include <QDialogButtonBox>
#include <QFileDialog>
#include <QFormLayout>
#include <QPushButton>
#include <QSaveFile>
#include <QDateTime>
#include <QDateTimeAxis>
#include <QEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QLegendMarker>
#include <QLineSeries>
#include <QScatterSeries>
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
    {"Last 6 months", "the last 6 months", HistorySpan::HalfYear, "MMM d"},
    {"Last year", "the last year", HistorySpan::Year, "MMM yyyy"},
    {"Last 2 years", "the last 2 years", HistorySpan::TwoYears, "MMM yyyy"},
};

// The span the box shows.
const SpanEntry &chosenSpan(const QComboBox &box)
{
    return kSpans[std::max(box.currentIndex(), 0)];
}

QString availabilityText(const std::vector<HistoryBucket> &rows, const char *phrase)
{
    const HistoryBucket whole = mergedBucket(rows.begin(), rows.end(), 0, 0);
    const std::optional<double> percent = availabilityPercent(whole);
    if (!percent)
        return QStringLiteral("No checks in %1").arg(QLatin1String(phrase));
    return QStringLiteral("Available %1% of %2 checks in %3")
        .arg(QString::number(*percent, 'f', 1))
        .arg(whole.checks)
        .arg(QLatin1String(phrase));
}

// Amber for a little loss, red for much, bright on a dark background and
// deep on a light one.
QColor lossColour(double lossPercent, const QColor &background)
{
    const double hue = 45.0 / 360 * (1 - std::min(lossPercent, 50.0) / 50);
    return QColor::fromHsvF(float(hue), 1.0f, background.lightnessF() < 0.5 ? 1.0f : 0.8f);
}

} // namespace

HistoryGraph::HistoryGraph(HostHistory *history, QWidget *parent)
    : QWidget(parent), history_(history), spanBox_(new QComboBox(this)),
      export_(new QPushButton(QStringLiteral("&Export..."), this)), hostLabel_(new QLabel(this)),
      availability_(new QLabel(this)), view_(new QChartView(this)), failures_(new QScatterSeries),
      lossy_(new QScatterSeries), timeAxis_(new QDateTimeAxis), rttAxis_(new QCategoryAxis)
{
    auto *spanLabel = new QLabel(QStringLiteral("&Span:"), this);
    spanLabel->setBuddy(spanBox_);
    for (const auto &entry : kSpans)
        spanBox_->addItem(QLatin1String(entry.text));
    spanBox_->setAccessibleName(QStringLiteral("Span"));
    availability_->setAccessibleName(QStringLiteral("Availability"));
    hostLabel_->setAccessibleName(QStringLiteral("Host"));
    hostLabel_->setText(QStringLiteral("No host chosen"));

    QChart *chart = newPlainChart(font());
    view_->setChart(chart);
    setSmallLabels({timeAxis_, rttAxis_}, font());
    chart->addAxis(timeAxis_, Qt::AlignBottom);
    chart->addAxis(rttAxis_, Qt::AlignLeft);
    const Piece first = addPiece();
    first.band->setName(QStringLiteral("Fastest to slowest"));
    first.median->setName(QStringLiteral("Median RTT"));
    failures_->setName(QStringLiteral("Failed checks"));
    lossy_->setName(QStringLiteral("Lost echoes"));
    for (QScatterSeries *marks : {lossy_, failures_}) {
        chart->addSeries(marks);
        marks->attachAxis(timeAxis_);
        marks->attachAxis(rttAxis_);
    }
    view_->setRenderHint(QPainter::Antialiasing);
    view_->setAccessibleName(QStringLiteral("Round-trip time history"));
    view_->setFocusPolicy(Qt::NoFocus); // what it shows is its description and the availability line
    view_->setMinimumHeight(120);

    auto *top = new QHBoxLayout;
    top->addWidget(hostLabel_);
    top->addSpacing(12);
    top->addWidget(spanLabel);
    top->addWidget(spanBox_);
    top->addSpacing(12);
    top->addWidget(availability_, 1);
    top->addWidget(export_);
    export_->setToolTip(QStringLiteral("Save the host's checks of a range of dates as CSV"));
    export_->setAutoDefault(false);
    connect(export_, &QPushButton::clicked, this, &HistoryGraph::chooseExport);
    auto *layout = new QVBoxLayout(this);
    layout->addLayout(top);
    layout->addWidget(view_, 1);

    connect(spanBox_, &QComboBox::currentIndexChanged, this, &HistoryGraph::read);
    if (history_)
        connect(history_, &HostHistory::rowsRead, this,
                [this](int ticket, const QString &host, const std::vector<HistoryBucket> &rows) {
                    if (ticket == ticket_)
                        showHistory(rows, readUntilMs_);
                    if (ticket == exportTicket_)
                        writeExport(host, rows);
                });
    applyPalette();
    showHistory({}, QDateTime::currentMSecsSinceEpoch());
}

void HistoryGraph::chooseExport()
{
    if (host_.isEmpty() || !history_)
        return;
    // The range: the shown span's days by default.
    QDialog range(this);
    range.setWindowTitle(QStringLiteral("Export History"));
    auto *from = new QDateEdit(QDateTime::currentDateTime().addMSecs(-spanMs(span())).date(), &range);
    auto *to = new QDateEdit(QDate::currentDate(), &range);
    auto *form = new QFormLayout(&range);
    for (QDateEdit *field : {from, to})
        field->setCalendarPopup(true);
    form->addRow(QStringLiteral("&From:"), from);
    form->addRow(QStringLiteral("&To:"), to);
    from->setAccessibleName(QStringLiteral("From"));
    to->setAccessibleName(QStringLiteral("To"));
    auto *buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, &range);
    connect(buttons, &QDialogButtonBox::accepted, &range, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, &range, &QDialog::reject);
    form->addRow(buttons);
    if (range.exec() != QDialog::Accepted)
        return;
    const QString fileName = QFileDialog::getSaveFileName(
        this, QStringLiteral("Export History"), host_ + QStringLiteral(".csv"), QStringLiteral("CSV (*.csv)"));
    if (fileName.isEmpty())
        return;
    exportCsv(fileName, QDateTime(from->date(), QTime(0, 0)).toMSecsSinceEpoch(),
              QDateTime(to->date().addDays(1), QTime(0, 0)).toMSecsSinceEpoch() - 1);
}

void HistoryGraph::exportCsv(const QString &fileName, qint64 fromMs, qint64 toMs)
{
    exportFile_ = fileName;
    exportTicket_ = history_->read(host_, fromMs, toMs, 0); // each check, where still kept
}

void HistoryGraph::writeExport(const QString &host, const std::vector<HistoryBucket> &rows)
{
    exportTicket_ = 0;
    const QByteArray contents = historyCsv(host, rows);
    // Through a temporary file renamed into place: a failed export leaves no half file.
    QSaveFile file(exportFile_);
    const bool written = file.open(QIODevice::WriteOnly) && file.write(contents) == contents.size() && file.commit();
    const QString failure = written ? QString() : file.errorString();
    if (!written)
        showMessage(this, QStringLiteral("Unable to save %1: %2").arg(exportFile_, failure), QMessageBox::Warning);
    emit exported(exportFile_, failure);
}

HistorySpan HistoryGraph::span() const
{
    return chosenSpan(*spanBox_).span;
}

void HistoryGraph::showHost(const QString &host)
{
    host_ = host;
    hostLabel_->setText(host.isEmpty() ? QStringLiteral("No host chosen") : host);
    read();
}

QList<QList<QPointF>> HistoryGraph::medianPieces() const
{
    QList<QList<QPointF>> points;
    for (const Piece &piece : pieces_)
        if (piece.median->count() > 0)
            points.append(piece.median->points());
    return points;
}

HistoryGraph::Piece HistoryGraph::addPiece()
{
    auto *band = new QAreaSeries;
    // The band's lines are its children, gone with it.
    Piece piece{new QLineSeries, new QLineSeries(band), new QLineSeries(band), band};
    band->setUpperSeries(piece.highest);
    band->setLowerSeries(piece.lowest);
    QChart *chart = view_->chart();
    for (QAbstractSeries *series : std::initializer_list<QAbstractSeries *>{piece.band, piece.median}) {
        chart->addSeries(series);
        series->attachAxis(timeAxis_);
        series->attachAxis(rttAxis_);
        // The legend names the first piece only.
        if (!pieces_.empty())
            for (QLegendMarker *marker : chart->legend()->markers(series))
                marker->setVisible(false);
    }
    pieces_.push_back(piece);
    stylePiece(piece);
    return piece;
}

void HistoryGraph::keepPieces(size_t count)
{
    count = std::max<size_t>(count, 1);
    while (pieces_.size() < count)
        addPiece();
    while (pieces_.size() > count) {
        const Piece piece = pieces_.back();
        pieces_.pop_back();
        view_->chart()->removeSeries(piece.band);
        view_->chart()->removeSeries(piece.median);
        delete piece.band;
        delete piece.median;
    }
}

void HistoryGraph::read()
{
    readUntilMs_ = QDateTime::currentMSecsSinceEpoch();
    if (!history_ || host_.isEmpty()) {
        ticket_ = 0;
        showHistory({}, readUntilMs_);
        return;
    }
    const qint64 length = spanMs(span());
    ticket_ = history_->read(host_, readUntilMs_ - length, readUntilMs_, rollUpWidthFor(length / spanBuckets(span())));
}

void HistoryGraph::showHistory(const std::vector<HistoryBucket> &rows, qint64 toMs)
{
    const SpanEntry &entry = chosenSpan(*spanBox_);
    const qint64 fromMs = toMs - spanMs(entry.span);
    const std::vector<HistoryBucket> buckets = historyBuckets(rows, fromMs, toMs, spanBuckets(entry.span));
    struct Stretch {
        QList<QPointF> medians, lows, highs;
    };
    std::vector<Stretch> stretches(1);
    QList<QPointF> failed, lossy;
    lossPercents_.clear();
    double top = 0;
    for (const HistoryBucket &bucket : buckets) {
        const double middle = double(bucket.startMs + bucket.endMs()) / 2;
        if (bucket.failures > 0)
            failed.append(QPointF(middle, 0)); // on the axis: no time to show
        if (!bucket.medianMs) {
            // An outage breaks the line rather than being drawn over.
            if (bucket.failures > 0 && !stretches.back().medians.isEmpty())
                stretches.emplace_back();
            continue;
        }
        Stretch &stretch = stretches.back();
        stretch.medians.append(QPointF(middle, *bucket.medianMs));
        stretch.lows.append(QPointF(middle, *bucket.minMs));
        stretch.highs.append(QPointF(middle, *bucket.maxMs));
        top = std::max(top, *bucket.maxMs);
        if (bucket.lossPercent > 0) {
            lossy.append(QPointF(middle, *bucket.medianMs));
            lossPercents_.push_back(bucket.lossPercent);
        }
    }
    if (stretches.size() > 1 && stretches.back().medians.isEmpty())
        stretches.pop_back();
    keepPieces(stretches.size());
    for (size_t i = 0; i < stretches.size(); ++i) {
        pieces_[i].median->replace(stretches[i].medians);
        pieces_[i].lowest->replace(stretches[i].lows);
        pieces_[i].highest->replace(stretches[i].highs);
    }
    failures_->replace(failed);
    lossy_->replace(lossy);
    colourLoss();
    timeAxis_->setFormat(QLatin1String(entry.timeFormat));
    timeAxis_->setRange(QDateTime::fromMSecsSinceEpoch(fromMs), QDateTime::fromMSecsSinceEpoch(toMs));
    timeAxis_->setTickCount(5);
    setTimeTicks(*rttAxis_, top > 0 ? top : 1.0);
    availability_->setText(availabilityText(rows, entry.phrase));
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
    for (const Piece &piece : pieces_)
        stylePiece(piece);
    drawAsLossMarks(*failures_, palette().color(QPalette::Base));
    lossy_->setMarkerShape(QScatterSeries::MarkerShapeCircle);
    lossy_->setMarkerSize(9);
    lossy_->setPen(QPen(palette().color(QPalette::Base), 1.5));
    lossy_->setColor(lossColour(100, palette().color(QPalette::Base))); // the legend's
    colourLoss();
}

void HistoryGraph::colourLoss()
{
    QHash<int, QHash<QXYSeries::PointConfiguration, QVariant>> colours;
    for (int i = 0; i < int(lossPercents_.size()); ++i)
        colours[i][QXYSeries::PointConfiguration::Color] =
            lossColour(lossPercents_[size_t(i)], palette().color(QPalette::Base));
    lossy_->setPointsConfiguration(colours);
}

void HistoryGraph::stylePiece(const Piece &piece)
{
    const QColor line = palette().color(QPalette::Highlight);
    piece.median->setPen(QPen(line, 2));
    QColor fill = line;
    fill.setAlpha(60);
    piece.band->setBrush(fill);
    piece.band->setPen(Qt::NoPen);
}
