#include "rdapclient.h"

#include "resolver.h"
#include "tooloptions.h"
#include "safetext.h"

#include <QEventLoop>
#include <QHostAddress>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QTimer>
#include <QUrl>

namespace {

constexpr int kMostRedirects = 5;

QString joined(const QJsonArray &values)
{
    QStringList texts;
    for (const QJsonValue &value : values)
        texts << value.toString();
    return texts.join(QStringLiteral(", "));
}

// An entity's name from its jCard ("fn"), when it has one.
QString entityName(const QJsonObject &entity)
{
    const QJsonArray card = entity.value(QStringLiteral("vcardArray")).toArray().at(1).toArray();
    for (const QJsonValue &property : card)
        if (property.toArray().at(0).toString() == QLatin1String("fn"))
            return property.toArray().at(3).toString();
    return {};
}

void objectLines(const QJsonObject &object, const QString &indent, QStringList &lines)
{
    const auto add = [&](const QString &label, const QString &value) {
        if (!value.isEmpty())
            lines << indent + label + QStringLiteral(": ") + value;
    };
    add(QStringLiteral("Object"), object.value(QStringLiteral("objectClassName")).toString());
    add(QStringLiteral("Handle"), object.value(QStringLiteral("handle")).toString());
    add(QStringLiteral("Name"), object.value(QStringLiteral("ldhName")).toString());
    add(QStringLiteral("Unicode name"), object.value(QStringLiteral("unicodeName")).toString());
    add(QStringLiteral("Name"), object.value(QStringLiteral("name")).toString());
    const QString start = object.value(QStringLiteral("startAddress")).toString();
    if (!start.isEmpty())
        add(QStringLiteral("Addresses"),
            start + QStringLiteral(" - ") + object.value(QStringLiteral("endAddress")).toString());
    add(QStringLiteral("Status"), joined(object.value(QStringLiteral("status")).toArray()));
    for (const QJsonValue &event : object.value(QStringLiteral("events")).toArray())
        add(QStringLiteral("Event"),
            event[QStringLiteral("eventAction")].toString() + QStringLiteral(" ")
                + event[QStringLiteral("eventDate")].toString());
    for (const QJsonValue &server : object.value(QStringLiteral("nameservers")).toArray())
        add(QStringLiteral("Nameserver"), server[QStringLiteral("ldhName")].toString());
    for (const QJsonValue &entity : object.value(QStringLiteral("entities")).toArray()) {
        const QJsonObject fields = entity.toObject();
        const QString name = entityName(fields);
        add(QStringLiteral("Entity"),
            fields.value(QStringLiteral("handle")).toString() + QStringLiteral(" (")
                + joined(fields.value(QStringLiteral("roles")).toArray()) + QLatin1Char(')')
                + (name.isEmpty() ? QString() : QStringLiteral(": ") + name));
    }
    for (const QJsonValue &remark : object.value(QStringLiteral("remarks")).toArray()) {
        const QString title = remark[QStringLiteral("title")].toString();
        add(QStringLiteral("Remark"),
            (title.isEmpty() ? QString() : title + QStringLiteral(": "))
                + joined(remark[QStringLiteral("description")].toArray()));
    }
}

bool covers(const QString &scope, const QString &query)
{
    if (scope == QLatin1String("*"))
        return true;
    if (scope.contains(QLatin1Char('/'))) {
        const QHostAddress address(query);
        const auto block = QHostAddress::parseSubnet(scope);
        return !address.isNull() && block.second >= 0 && address.isInSubnet(block);
    }
    const QString name = query.toLower();
    const QString ending = scope.toLower();
    return name == ending.mid(ending.startsWith(QLatin1Char('.')) ? 1 : 0)
        || name.endsWith(ending.startsWith(QLatin1Char('.')) ? ending : QLatin1Char('.') + ending);
}

} // namespace

std::optional<QString> rdapBaseFor(const QString &query, const QStringList &bootstrap)
{
    for (const QString &entry : bootstrap) {
        if (!isRdapEntry(entry))
            continue;
        const QStringList parts = entry.simplified().split(QLatin1Char(' '));
        if (covers(parts[0], query))
            return parts[1];
    }
    return std::nullopt;
}

QString rdapQueryUrl(const QString &base, const QString &query)
{
    QString url = base;
    if (!url.endsWith(QLatin1Char('/')))
        url += QLatin1Char('/');
    const bool address = parseAddressLiteral(query).has_value();
    return url + (address ? QStringLiteral("ip/") : QStringLiteral("domain/"))
        + QString::fromLatin1(QUrl::toPercentEncoding(query));
}

namespace {
constexpr int kStopHeardWithinMs = 100;

// The port a scheme's servers answer on.
int schemePort(const QUrl &url)
{
    return url.scheme() == QLatin1String("https") ? 443 : 80;
}

// Why a body is not whole (fewer bytes than its Content-Length said), or
// nothing. A compressed body's length counts what was sent, so it is left be.
QString incompleteBody(const QNetworkReply &reply, const QByteArray &body)
{
    const QVariant length = reply.header(QNetworkRequest::ContentLengthHeader);
    const QByteArray encoding = reply.rawHeader("Content-Encoding").trimmed().toLower();
    if (!length.isValid() || !(encoding.isEmpty() || encoding == "identity") || body.size() >= length.toLongLong())
        return {};
    return QStringLiteral("the answer is incomplete: %1 of %2 bytes came").arg(body.size()).arg(length.toLongLong());
}
} // namespace

RdapAnswer fetchRdap(const QString &url, qint64 maxBytes, int deadlineMs, const std::atomic<int> &keepGoing)
{
    RdapAnswer answer;
    answer.url = url;
    QNetworkAccessManager network;
    QEventLoop loop;
    QTimer deadline;
    deadline.setSingleShot(true);
    QObject::connect(&deadline, &QTimer::timeout, &loop, [&] {
        answer.failure = QStringLiteral("no whole answer within %1 seconds").arg(deadlineMs / 1000);
        loop.quit();
    });
    deadline.start(deadlineMs);
    // Stop (or Ctrl+C) is heard within a tenth of a second.
    QTimer stopped;
    QObject::connect(&stopped, &QTimer::timeout, &loop, [&] {
        if (keepGoing)
            return;
        answer.failure = QStringLiteral("stopped before the whole answer came");
        loop.quit();
    });
    stopped.start(kStopHeardWithinMs);
    for (int redirects = 0;; ++redirects) {
        QNetworkRequest request{QUrl(answer.url)};
        request.setRawHeader("Accept", "application/rdap+json, application/json");
        request.setAttribute(QNetworkRequest::RedirectPolicyAttribute, QNetworkRequest::ManualRedirectPolicy);
        std::unique_ptr<QNetworkReply> reply(network.get(request));
        answer.body.clear();
        QObject::connect(reply.get(), &QNetworkReply::readyRead, &loop, [&] {
            answer.body += reply->read(maxBytes + 1 - answer.body.size());
            if (answer.body.size() > maxBytes) {
                answer.failure = QStringLiteral("the answer was cut off after %1 bytes").arg(maxBytes);
                loop.quit();
            }
        });
        QObject::connect(reply.get(), &QNetworkReply::finished, &loop, &QEventLoop::quit);
        loop.exec();
        if (!answer.failure.isEmpty()) {
            reply->abort();
            return answer;
        }
        answer.body += reply->readAll();
        answer.httpStatus = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
        const QUrl target = reply->attribute(QNetworkRequest::RedirectionTargetAttribute).toUrl();
        if (target.isValid() && answer.httpStatus / 100 == 3) {
            const QUrl next = QUrl(answer.url).resolved(target);
            if (next.scheme() != QUrl(answer.url).scheme()) {
                answer.failure =
                    QStringLiteral("a redirect to another scheme (%1) was not followed").arg(next.scheme());
                return answer;
            }
            if (const int port = next.port(schemePort(next)); port != schemePort(next) && port != QUrl(url).port(-1)) {
                answer.failure = QStringLiteral("a redirect to port %1 was not followed").arg(port);
                answer.url = next.toString();
                return answer;
            }
            if (redirects == kMostRedirects) {
                answer.failure = QStringLiteral("more than %1 redirects").arg(kMostRedirects);
                return answer;
            }
            answer.url = next.toString();
            continue;
        }
        if (reply->error() != QNetworkReply::NoError && answer.httpStatus == 0) {
            answer.failure = reply->errorString();
            return answer;
        }
        if (const QString cut = incompleteBody(*reply, answer.body); !cut.isEmpty()) {
            answer.failure = cut;
            return answer;
        }
        if (answer.httpStatus != 200) {
            answer.failure = answer.httpStatus == 404 ? QStringLiteral("not found (HTTP 404)")
                                                      : QStringLiteral("HTTP status %1").arg(answer.httpStatus);
            return answer;
        }
        if (!QJsonDocument::fromJson(answer.body).isObject())
            answer.failure = QStringLiteral("the answer is not an RDAP object (JSON)");
        return answer;
    }
}

QStringList rdapLines(const QByteArray &json)
{
    QStringList lines;
    objectLines(QJsonDocument::fromJson(json).object(), QString(), lines);
    // Whatever a server put in its strings is shown as text, never run.
    for (QString &line : lines)
        line = textFromPeer(line.toUtf8());
    return lines;
}
