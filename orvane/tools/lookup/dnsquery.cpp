#include "dnsquery.h"

#include "resolver.h"
#include "safetext.h"

#include <ldns/ldns.h>

#include <QStringList>

#include <chrono>
#include <memory>

namespace {

struct LdnsFree {
    void operator()(ldns_resolver *resolver) const { ldns_resolver_deep_free(resolver); }
    void operator()(ldns_pkt *packet) const { ldns_pkt_free(packet); }
    void operator()(ldns_rdf *rdf) const { ldns_rdf_deep_free(rdf); }
};
template <typename T> using Owned = std::unique_ptr<T, LdnsFree>;

// ldns's texts are ASCII with \DDD escapes; a peer's bytes go through the
// same guard as every text from the network.
QString textOf(const ldns_rdf *rdf)
{
    char *text = rdf ? ldns_rdf2str(rdf) : nullptr;
    const QString shown = text ? textFromPeer(QByteArray(text)) : QString();
    free(text);
    return shown;
}

Owned<ldns_rdf> queryName(const QString &name, uint16_t &type)
{
    // An address asks for its name, whatever type was chosen.
    if (const std::optional<IpAddress> address = parseAddressLiteral(name)) {
        const QByteArray text = address->toString().toLatin1();
        Owned<ldns_rdf> literal(
            ldns_rdf_new_frm_str(address->isV4() ? LDNS_RDF_TYPE_A : LDNS_RDF_TYPE_AAAA, text.constData()));
        type = LDNS_RR_TYPE_PTR;
        return Owned<ldns_rdf>(literal ? ldns_rdf_address_reverse(literal.get()) : nullptr);
    }
    return Owned<ldns_rdf>(ldns_dname_new_frm_str(name.toUtf8().constData()));
}

DnsRecord recordOf(const ldns_rr *rr)
{
    DnsRecord record;
    record.owner = textOf(ldns_rr_owner(rr));
    record.ttl = ldns_rr_ttl(rr);
    record.type = uint16_t(ldns_rr_get_type(rr));
    char *typeName = ldns_rr_type2str(ldns_rr_get_type(rr));
    record.typeName = QString::fromLatin1(typeName);
    free(typeName);
    QStringList fields;
    for (size_t i = 0; i < ldns_rr_rd_count(rr); ++i)
        fields << textOf(ldns_rr_rdf(rr, i));
    record.data = fields.join(QLatin1Char(' '));
    if (record.type == LDNS_RR_TYPE_A || record.type == LDNS_RR_TYPE_AAAA)
        record.address = parseAddressLiteral(record.data).value_or(IpAddress());
    return record;
}

Owned<ldns_resolver> resolverFor(const DnsServerChoice &server, int timeoutMs, QString &failure)
{
    ldns_resolver *made = nullptr;
    if (server.system) {
        if (ldns_resolver_new_frm_file(&made, nullptr) != LDNS_STATUS_OK || !made) {
            failure = QStringLiteral("No DNS server is configured (resolv.conf)");
            return nullptr;
        }
    } else {
        made = ldns_resolver_new();
        const HostEntry host = lookUpHost(server.host, AddressFamily::Any);
        if (!host.found) {
            ldns_resolver_deep_free(made);
            failure = QStringLiteral("Unknown DNS server: %1").arg(server.host);
            return nullptr;
        }
        const IpAddress &address = host.addresses.first();
        Owned<ldns_rdf> rdf(ldns_rdf_new_frm_str(address.isV4() ? LDNS_RDF_TYPE_A : LDNS_RDF_TYPE_AAAA,
                                                 address.toString().toLatin1().constData()));
        ldns_resolver_push_nameserver(made, rdf.get());
        ldns_resolver_set_port(made, server.port);
    }
    Owned<ldns_resolver> resolver(made);
    ldns_resolver_set_timeout(resolver.get(), timeval{timeoutMs / 1000, (timeoutMs % 1000) * 1000});
    ldns_resolver_set_retry(resolver.get(), 1);
    ldns_resolver_set_recursive(resolver.get(), true);
    ldns_resolver_set_dnssec(resolver.get(), true);    // signatures come with signed names
    ldns_resolver_set_fallback(resolver.get(), false); // truncation is ours to see and retry
    ldns_resolver_set_usevc(resolver.get(), false);
    return resolver;
}

} // namespace

const std::vector<RecordTypeChoice> &recordTypeChoices()
{
    static const std::vector<RecordTypeChoice> choices = {
        {"Addresses", 0},
        {"A", LDNS_RR_TYPE_A},
        {"AAAA", LDNS_RR_TYPE_AAAA},
        {"CNAME", LDNS_RR_TYPE_CNAME},
        {"MX", LDNS_RR_TYPE_MX},
        {"NS", LDNS_RR_TYPE_NS},
        {"PTR", LDNS_RR_TYPE_PTR},
        {"SOA", LDNS_RR_TYPE_SOA},
        {"SRV", LDNS_RR_TYPE_SRV},
        {"TXT", LDNS_RR_TYPE_TXT},
        {"CAA", LDNS_RR_TYPE_CAA},
    };
    return choices;
}

int recordTypeIndex(const QString &name)
{
    const auto &choices = recordTypeChoices();
    for (size_t i = 0; i < choices.size(); ++i)
        if (name.compare(QLatin1String(choices[i].name), Qt::CaseInsensitive) == 0)
            return int(i);
    return -1;
}

QString DnsResponse::flagsText() const
{
    QStringList set;
    const std::pair<bool, const char *> flags[] = {{authoritative, "authoritative"},
                                                   {truncated, "truncated"},
                                                   {recursionAvailable, "recursion available"},
                                                   {authenticatedData, "authenticated data"}};
    for (const auto &[on, name] : flags)
        if (on)
            set << QLatin1String(name);
    return set.isEmpty() ? QStringLiteral("none") : set.join(QStringLiteral(", "));
}

QString DnsResponse::rcodeText() const
{
    switch (rcode) {
    case LDNS_RCODE_NOERROR: return rcodeName;
    case LDNS_RCODE_NXDOMAIN: return QStringLiteral("NXDOMAIN: no such name");
    case LDNS_RCODE_SERVFAIL: return QStringLiteral("SERVFAIL: the server failed to answer");
    case LDNS_RCODE_REFUSED: return QStringLiteral("REFUSED: the server refuses to answer this");
    case LDNS_RCODE_FORMERR: return QStringLiteral("FORMERR: the server could not read the query");
    case LDNS_RCODE_NOTIMPL: return QStringLiteral("NOTIMP: the server does not do this");
    default: return rcodeName;
    }
}

std::optional<DnsServerChoice> parseDnsServer(const QString &text)
{
    const QString trimmed = text.trimmed();
    DnsServerChoice choice;
    if (trimmed.isEmpty())
        return choice;
    choice.system = false;
    QString host = trimmed;
    QString port;
    if (host.startsWith(QLatin1Char('['))) { // [v6]:port
        const qsizetype close = host.indexOf(QLatin1Char(']'));
        if (close < 0)
            return std::nullopt;
        port = host.mid(close + 1);
        host = host.mid(1, close - 1);
        if (!port.isEmpty() && !port.startsWith(QLatin1Char(':')))
            return std::nullopt;
        port = port.mid(1);
    } else if (host.count(QLatin1Char(':')) == 1) { // v4 or a name, with a port
        port = host.section(QLatin1Char(':'), 1);
        host = host.section(QLatin1Char(':'), 0, 0);
    }
    if (!port.isEmpty()) {
        bool number = false;
        const int value = port.toInt(&number);
        if (!number || value < 1 || value > 65535)
            return std::nullopt;
        choice.port = uint16_t(value);
    }
    if (host.isEmpty() || host.contains(QLatin1Char(' ')))
        return std::nullopt;
    choice.host = host;
    return choice;
}

DnsResponse queryDns(const QString &name, uint16_t type, const DnsServerChoice &server, int timeoutMs)
{
    DnsResponse response;
    Owned<ldns_resolver> resolver = resolverFor(server, timeoutMs, response.failure);
    if (!resolver)
        return response;
    uint16_t asked = type;
    Owned<ldns_rdf> owner = queryName(name, asked);
    if (!owner) {
        response.failure = QStringLiteral("Not a name that DNS can ask for");
        return response;
    }
    // Query ids come from the crypto library, which starts on first use:
    // started here, its start does not count as the server's time.
    ldns_get_random();
    const auto start = std::chrono::steady_clock::now();
    ldns_status status = LDNS_STATUS_OK;
    const auto send = [&]() -> Owned<ldns_pkt> {
        ldns_pkt *answer = nullptr;
        status =
            ldns_resolver_send(&answer, resolver.get(), owner.get(), ldns_rr_type(asked), LDNS_RR_CLASS_IN, LDNS_RD);
        return Owned<ldns_pkt>(status == LDNS_STATUS_OK ? answer : nullptr);
    };
    Owned<ldns_pkt> packet = send();
    if (packet && ldns_pkt_tc(packet.get())) {
        ldns_resolver_set_usevc(resolver.get(), true);
        response.overTcp = true;
        if (Owned<ldns_pkt> again = send())
            packet = std::move(again);
    }
    response.elapsedMs = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
    if (!packet) {
        response.failure = QString::fromLatin1(ldns_get_errorstr_by_id(status));
        return response;
    }
    const ldns_rdf *from = ldns_pkt_answerfrom(packet.get());
    response.server = QStringLiteral("%1 port %2").arg(textOf(from)).arg(ldns_resolver_port(resolver.get()));
    response.authoritative = ldns_pkt_aa(packet.get());
    response.truncated = ldns_pkt_tc(packet.get());
    response.recursionAvailable = ldns_pkt_ra(packet.get());
    response.authenticatedData = ldns_pkt_ad(packet.get());
    response.rcode = ldns_pkt_get_rcode(packet.get());
    const ldns_lookup_table *code = ldns_lookup_by_id(ldns_rcodes, response.rcode);
    response.rcodeName = code ? QString::fromLatin1(code->name) : QString::number(response.rcode);
    const ldns_rr_list *answers = ldns_pkt_answer(packet.get());
    for (size_t i = 0; answers && i < ldns_rr_list_rr_count(answers); ++i)
        response.answers.push_back(recordOf(ldns_rr_list_rr(answers, i)));
    return response;
}
