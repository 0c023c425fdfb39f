#pragma once

#include <atomic>

#include <QByteArray>
#include <QString>
#include <QStringList>

#include <optional>

// The RDAP server for a query from the bootstrap list: each entry is
// "SCOPE BASE_URL", SCOPE a domain ending (".test", "example.org"), an
// address block ("198.18.0.0/15", "2001:2::/48") or "*" for anything; the
// first entry that covers the query wins. Nothing when none does.
std::optional<QString> rdapBaseFor(const QString &query, const QStringList &bootstrap);

// The URL of a query at a base: ip/ADDRESS for an address, domain/NAME else.
QString rdapQueryUrl(const QString &base, const QString &query);

// What an RDAP server answered, or why nothing usable came.
struct RdapAnswer {
    QString url;     // the last one asked (after redirects)
    QString failure; // empty when a JSON object came
    int httpStatus = 0;
    QByteArray body; // as received (the raw JSON)
};

// GET with "Accept: application/rdap+json", following up to five redirects
// within the same scheme (a redirect to another scheme is refused), the
// body cut at maxBytes and the whole exchange at deadlineMs. Blocks: run
// it off the window thread.
// Ends early, failed, once keepGoing is cleared.
RdapAnswer fetchRdap(const QString &url, qint64 maxBytes, int deadlineMs, const std::atomic<int> &keepGoing);

// An RDAP object as lines a person reads: handle, names, status, events
// with their dates, entities with their roles, nameservers, remarks.
QStringList rdapLines(const QByteArray &json);
