#pragma once

#include "hostresult.h"

#include <QBasicTimer>
#include <QHash>
#include <QObject>
#include <QSet>

// What a desktop notification says: a host that stopped answering or
// answers again, or several of them gathered into one.
struct ChangeNotice {
    QString summary;
    QString body;
    QString host;          // the first host it names: its default action opens that one
    bool single = true;    // about one host: it takes the place of that host's earlier notice
    bool critical = false; // a host is down (not only degraded)
    QString category;      // "network.disconnected" or "network.connected"
};
Q_DECLARE_METATYPE(ChangeNotice)

// Turns finished checks into notices: one when a host goes from alive (or
// from no check yet) to anything else, one when it answers again; changes that come within
// gatherMs of each other (one round of checks) become one notice of each
// kind. A host that stays down says nothing more. Hosts down behind a parent
// that is down are not said one by one: the parent's notice counts them,
// said again (in place of its earlier one) when more come.
class ChangeNotices : public QObject {
    Q_OBJECT
public:
    explicit ChangeNotices(int gatherMs = 3000, QObject *parent = nullptr);

    void take(const HostResult &result);

signals:
    void noticeReady(const ChangeNotice &notice);

protected:
    void timerEvent(QTimerEvent *event) override;

private:
    struct Change {
        QString name;
        QString description;
        HostStatus after;
        qint64 downSeconds; // answering again: how long it was down
        QDateTime at;
        QString address; // the address checked, where the name resolved
    };
    void say(const QList<Change> &changes, bool stopped);
    QString lineOf(const Change &change, bool stopped) const;
    static QString namedInFull(const Change &change);
    static QString countedNames(const QList<Change> &changes, const char *format);
    static QString stoppedSummary(const QList<Change> &changes);
    // Took in a host down, or back, behind its parent.
    void takeBehind(const HostResult &result, bool stopped);
    // One host fewer down behind that parent.
    void forgetBehind(const QString &parent);
    // ", 3 hosts behind it", or nothing.
    QString behindText(const QString &name) const;

    int gatherMs_;
    QBasicTimer gather_;
    QList<Change> stopped_;
    QList<Change> back_;
    QHash<QString, Change> down_;  // said to be down and not back since, by name
    QHash<QString, int> behind_;   // hosts down behind each parent
    QSet<QString> parentsToResay_; // more hosts behind them since their notice
};

// "45 s", "12 min 05 s", "3 h 5 min", "2 d 4 h".
QString durationText(qint64 seconds);
