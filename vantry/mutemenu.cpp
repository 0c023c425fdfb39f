#include "mutemenu.h"

#include "mute.h"

#include <QMenu>

QMenu *addMuteMenu(QMenu *menu, const QDateTime &mutedUntil, const std::function<void(const QDateTime &)> &apply,
                   QAction *before)
{
    const QString lasting = muteText(mutedUntil, QDateTime::currentDateTime());
    auto *mute =
        new QMenu(lasting.isEmpty() ? QStringLiteral("&Mute") : QStringLiteral("&Mute (%1)").arg(lasting), menu);
    menu->insertMenu(before, mute);
    const std::pair<const char *, MuteSpan> spans[] = {{"For 1 &hour", MuteSpan::OneHour},
                                                       {"Until &tomorrow", MuteSpan::UntilTomorrow},
                                                       {"Until &unmuted", MuteSpan::UntilUnmuted}};
    for (const auto &[text, span] : spans)
        QObject::connect(mute->addAction(QString::fromLatin1(text)), &QAction::triggered, mute,
                         [apply, span = span] { apply(muteEnd(span, QDateTime::currentDateTime())); });
    mute->addSeparator();
    QAction *unmute = mute->addAction(QStringLiteral("U&nmute"));
    unmute->setEnabled(!lasting.isEmpty());
    QObject::connect(unmute, &QAction::triggered, mute, [apply] { apply(QDateTime()); });
    return mute;
}
