#include "changenotices.h"

#include <QLocale>
#include <QTimerEvent>

#include <algorithm>

namespace {

constexpr int kNamesInSummary = 3;
constexpr int kLinesInBody = 10;

QString stoppedText(const QString &name, HostStatus status)
{
    switch (status) {
    case UnknownHost: return QStringLiteral("%1 is unknown").arg(name);
    case Degraded: return QStringLiteral("%1 is degraded").arg(name);
    default: return QStringLiteral("%1 stopped answering").arg(name);
    }
}

QString addressText(const HostResult &result)
{
    return result.address.isNull() ? QString() : result.address.toString();
}

} // namespace

QString durationText(qint64 seconds)
{
    if (seconds < 60)
        return QStringLiteral("%1 s").arg(seconds);
    const qint64 minutes = seconds / 60;
    if (minutes < 60)
        return QStringLiteral("%1 min %2 s").arg(minutes).arg(seconds % 60, 2, 10, QLatin1Char('0'));
    const qint64 hours = minutes / 60;
    if (hours < 24)
        return minutes % 60 ? QStringLiteral("%1 h %2 min").arg(hours).arg(minutes % 60)
                            : QStringLiteral("%1 h").arg(hours);
    return hours % 24 ? QStringLiteral("%1 d %2 h").arg(hours / 24).arg(hours % 24)
                      : QStringLiteral("%1 d").arg(hours / 24);
}

ChangeNotices::ChangeNotices(int gatherMs, QObject *parent) : QObject(parent), gatherMs_(gatherMs) {}

void ChangeNotices::take(const HostResult &result)
{
    // A host failing its first check is news too: it was never seen alive.
    const bool wasFine = result.before == Alive || result.before == NoResult;
    if (!result.leftBehind.isEmpty()) // its outage, not the parent's, from now on
        forgetBehind(result.leftBehind);
    const bool stopped = (wasFine || !result.leftBehind.isEmpty()) && result.after != Alive;
    const bool back = result.after == Alive && result.outageStarted.isValid();
    if (!result.behindParent.isEmpty()) {
        if (stopped || back)
            takeBehind(result, stopped);
        return;
    }
    // Hosts judged before their parent in the same round: behind it, not said apart.
    for (const QString &child : result.nowBehind) {
        stopped_.erase(std::remove_if(stopped_.begin(), stopped_.end(),
                                      [&child](const Change &change) { return change.name == child; }),
                       stopped_.end());
        down_.remove(child);
        ++behind_[result.name];
    }
    if (stopped) {
        stopped_.append({result.name, result.description, result.after, 0,
                         result.outageStarted.isValid() ? result.outageStarted : result.checkedAt,
                         addressText(result)});
        down_.insert(result.name, stopped_.back());
    } else if (back) {
        const qint64 down = result.outageStarted.secsTo(result.checkedAt);
        back_.append({result.name, result.description, Alive, down, result.checkedAt, addressText(result)});
        down_.remove(result.name);
    } else {
        return;
    }
    if (!gather_.isActive())
        gather_.start(gatherMs_, this);
}

void ChangeNotices::takeBehind(const HostResult &result, bool stopped)
{
    if (!stopped)
        return forgetBehind(result.behindParent);
    ++behind_[result.behindParent];
    parentsToResay_.insert(result.behindParent);
    if (!gather_.isActive())
        gather_.start(gatherMs_, this);
}

void ChangeNotices::forgetBehind(const QString &parent)
{
    if (int &count = behind_[parent]; count > 0)
        --count;
}

QString ChangeNotices::behindText(const QString &name) const
{
    const int count = behind_.value(name);
    if (count == 0)
        return {};
    return count == 1 ? QStringLiteral(", 1 host behind it") : QStringLiteral(", %1 hosts behind it").arg(count);
}

void ChangeNotices::timerEvent(QTimerEvent *event)
{
    if (event->timerId() != gather_.timerId())
        return QObject::timerEvent(event);
    gather_.stop();
    const QList<Change> stopped = std::exchange(stopped_, {});
    if (!stopped.isEmpty())
        say(stopped, true);
    // A parent said before: its notice again, with the hosts behind it now.
    for (const QString &parent : std::exchange(parentsToResay_, {}))
        if (std::none_of(stopped.begin(), stopped.end(),
                         [&parent](const Change &change) { return change.name == parent; })
            && down_.contains(parent))
            say({down_.value(parent)}, true);
    if (!back_.isEmpty())
        say(std::exchange(back_, {}), false);
}

void ChangeNotices::say(const QList<Change> &changes, bool stopped)
{
    ChangeNotice notice;
    notice.host = changes.first().name;
    notice.single = changes.size() == 1;
    notice.category = stopped ? QStringLiteral("network.disconnected") : QStringLiteral("network.connected");
    notice.critical = stopped
        && std::any_of(changes.begin(), changes.end(), [](const Change &change) { return isDown(change.after); });
    if (changes.size() == 1) {
        const Change &change = changes.first();
        const QString since = QLocale().toString(change.at.time(), QLocale::ShortFormat);
        notice.summary = stopped ? stoppedText(namedInFull(change), change.after)
                                 : QStringLiteral("%1 answers again").arg(namedInFull(change));
        notice.body = !stopped         ? QStringLiteral("Back after %1").arg(durationText(change.downSeconds))
            : change.after == Degraded ? QStringLiteral("Degraded since %1").arg(since)
                                       : QStringLiteral("Down since %1%2").arg(since, behindText(change.name));
    } else {
        notice.summary = stopped ? stoppedSummary(changes) : countedNames(changes, "%1 hosts answer again: %2");
        QStringList lines;
        for (const Change &change : changes.mid(0, kLinesInBody))
            lines << lineOf(change, stopped);
        if (changes.size() > kLinesInBody)
            lines << QStringLiteral("and %1 more").arg(changes.size() - kLinesInBody);
        notice.body = lines.join(QLatin1Char('\n'));
    }
    emit noticeReady(notice);
}

QString ChangeNotices::lineOf(const Change &change, bool stopped) const
{
    const QString what = stopped
        ? stoppedText(change.name, change.after) + behindText(change.name)
        : QStringLiteral("%1 answers again after %2").arg(change.name, durationText(change.downSeconds));
    return change.description.isEmpty() ? what : QStringLiteral("%1 (%2)").arg(what, change.description);
}

// "charlie box — h22.lab.test (198.18.3.22)": its alias, its name, and the
// address a name stood for.
QString ChangeNotices::namedInFull(const Change &change)
{
    QString named =
        change.description.isEmpty() ? change.name : QStringLiteral("%1 — %2").arg(change.description, change.name);
    if (!change.address.isEmpty() && change.address != change.name)
        named += QStringLiteral(" (%1)").arg(change.address);
    return named;
}

// "2 hosts stopped answering: a, b", the names cut short after three.
QString ChangeNotices::countedNames(const QList<Change> &changes, const char *format)
{
    QStringList names;
    for (const Change &change : changes.mid(0, kNamesInSummary))
        names << change.name;
    if (changes.size() > kNamesInSummary)
        names << QStringLiteral("…");
    return QString::fromLatin1(format).arg(changes.size()).arg(names.join(QStringLiteral(", ")));
}

// Hosts down and hosts only degraded are said apart.
QString ChangeNotices::stoppedSummary(const QList<Change> &changes)
{
    QList<Change> down, degraded;
    for (const Change &change : changes)
        (change.after == Degraded ? degraded : down).append(change);
    QStringList parts;
    if (down.size() == 1)
        parts << stoppedText(down.first().name, down.first().after);
    else if (!down.isEmpty())
        parts << countedNames(down, "%1 hosts stopped answering: %2");
    if (degraded.size() == 1)
        parts << stoppedText(degraded.first().name, Degraded);
    else if (!degraded.isEmpty())
        parts << countedNames(degraded, "%1 hosts are degraded: %2");
    return parts.join(QStringLiteral("; "));
}
