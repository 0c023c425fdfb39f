#pragma once

#include "historybuckets.h"

#include <QPointF>
#include <QWidget>

#include <vector>

class HostHistory;
class QAreaSeries;
class QCategoryAxis;
class QChartView;
class QComboBox;
class QPushButton;
class QDateTimeAxis;
class QLabel;
class QLineSeries;
class QScatterSeries;

// A host's round-trip times over a span from the last hour to the last two
// years: the median per bucket as a line in a band from the fastest to the
// slowest answer, broken where a bucket's checks all failed, a dot on the
// line coloured by the share of echoes lost where some were, a mark on the
// axis for each bucket with failed checks, and the host's availability over
// the span. Longer spans read the stored roll-ups.
class HistoryGraph : public QWidget {
    Q_OBJECT
public:
    explicit HistoryGraph(HostHistory *history, QWidget *parent = nullptr);

    // Shows the history of host (none: an empty graph).
    void showHost(const QString &host);
    // Draws the history of the span ending at toMs; how a read answer is shown.
    void showHistory(const std::vector<HistoryBucket> &rows, qint64 toMs);

    HistorySpan span() const;
    QString host() const { return host_; }
    QComboBox *spanBox() const { return spanBox_; }
    QLabel *availability() const { return availability_; }
    QLabel *hostLabel() const { return hostLabel_; }
    QChartView *view() const { return view_; }
    QPushButton *exportButton() const { return export_; }
    // Writes the shown host's checks from fromMs to toMs as CSV into
    // fileName (whole or not at all); `exported` says how it went.
    void exportCsv(const QString &fileName, qint64 fromMs, qint64 toMs);
    // What it draws, as data: the median line's pieces, the first piece's band.
    QList<QList<QPointF>> medianPieces() const;
    const QAreaSeries *band() const { return pieces_.front().band; }
    const QScatterSeries *failures() const { return failures_; }
    const QScatterSeries *lossMarks() const { return lossy_; }

signals:
    // A read was answered and drawn.
    void shown();
    // An export ended: written, or why not.
    void exported(const QString &fileName, const QString &failure);

protected:
    void changeEvent(QEvent *event) override;

private:
    // One stretch of the line and its band, between two outages.
    struct Piece {
        QLineSeries *median;
        QLineSeries *lowest;
        QLineSeries *highest;
        QAreaSeries *band;
    };
    void read();
    // Export...: a date range, then a file, then exportCsv.
    void chooseExport();
    void writeExport(const QString &host, const std::vector<HistoryBucket> &rows);
    void applyPalette();
    void colourLoss();
    void stylePiece(const Piece &piece);
    Piece addPiece();
    void keepPieces(size_t count);

    HostHistory *history_;
    QString host_;
    int ticket_ = 0;
    qint64 readUntilMs_ = 0;
    QComboBox *spanBox_;
    QPushButton *export_;
    int exportTicket_ = 0;
    QString exportFile_;
    QLabel *hostLabel_;
    QLabel *availability_;
    QChartView *view_;
    std::vector<Piece> pieces_; // never empty: the first names the legend's entries
    QScatterSeries *failures_;
    QScatterSeries *lossy_;
    std::vector<double> lossPercents_; // of lossy_'s points, for their colours
    QDateTimeAxis *timeAxis_;
    QCategoryAxis *rttAxis_;
};
