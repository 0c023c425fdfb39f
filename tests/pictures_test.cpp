// Every picture of both programs reads on light and on dark backgrounds, at
// the size it is shown and at twice that: enough of what it covers stands out
// from the background by at least 3:1 (the contrast asked of graphics).
#include <QDirIterator>
#include <QImage>
#include <QPainter>
#include <QSvgRenderer>
#include <QtTest>

#include "contrast.h"

#include <cmath>

namespace {

// Of the pixels the picture covers, the share that stands out from background.
double standingOut(const QString &file, QColor background, int scale)
{
    QSvgRenderer svg(file);
    QImage image(svg.defaultSize() * scale, QImage::Format_ARGB32);
    image.fill(background);
    QImage alpha(image.size(), QImage::Format_ARGB32);
    alpha.fill(Qt::transparent);
    {
        QPainter painter(&image);
        svg.render(&painter);
        QPainter coverage(&alpha);
        svg.render(&coverage);
    }
    int covered = 0, distinct = 0;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x) {
            if (qAlpha(alpha.pixel(x, y)) < 128)
                continue;
            ++covered;
            if (contrast(image.pixelColor(x, y), background) >= 3.0)
                ++distinct;
        }
    return covered ? double(distinct) / covered : 0;
}

} // namespace

class PicturesTest : public QObject {
    Q_OBJECT

private slots:
    void readOnLightAndDark_data()
    {
        QTest::addColumn<QString>("file");
        QTest::addColumn<QColor>("background");
        QTest::addColumn<int>("scale");
        // The views' base and the window colour of light and dark Fusion palettes.
        const QList<QPair<const char *, QColor>> backgrounds{{"light", QColor(0xffffff)},
                                                             {"light window", QColor(0xefefef)},
                                                             {"dark", QColor(0x2a2a2a)},
                                                             {"dark window", QColor(0x353535)}};
        QDirIterator pictures(QStringLiteral(PICTURES_DIR), {QStringLiteral("*.svg")}, QDir::Files,
                              QDirIterator::Subdirectories);
        while (pictures.hasNext()) {
            const QString file = pictures.next();
            if (file.endsWith(QLatin1String("/orvane.svg")) || file.contains(QLatin1String("/vantry/alarm"))
                || file.contains(QLatin1String("/vantry/monitor")) || file.contains(QLatin1String("/vantry/stopped")))
                continue; // program and tray icons carry their own backgrounds
            for (const auto &[name, colour] : backgrounds)
                for (int scale : {1, 2})
                    QTest::addRow("%s on %s, %dx",
                                  qPrintable(QDir(QStringLiteral(PICTURES_DIR)).relativeFilePath(file)), name, scale)
                        << file << colour << scale;
        }
    }
    void readOnLightAndDark()
    {
        QFETCH(QString, file);
        QFETCH(QColor, background);
        QFETCH(int, scale);
        const double share = standingOut(file, background, scale);
        QVERIFY2(share >= 0.25, qPrintable(QStringLiteral("%1% stands out").arg(share * 100, 0, 'f', 0)));
    }
};

QTEST_MAIN(PicturesTest)
#include "pictures_test.moc"
