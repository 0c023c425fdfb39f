#include "dnsquery.h"

#include "dnstransport.h"
#include "resolver.h"
#include "safetext.h"

#include <ldns/ldns.h>

#include <QStringList>

#include <chrono>
#include <memory>
#include <optional>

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

Owned<ldns_resolver> resolverFor(const DnsServerChoice &server, QString &failure)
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
    ldns_resolver_set_recursive(resolver.get(), true);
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

namespace {

// The servers a resolver would ask, in its order.
std::vector<DnsPeer> serversOf(const ldns_resolver *resolver)
{
    std::vector<DnsPeer> peers;
    ldns_rdf **servers = ldns_resolver_nameservers(resolver);
    for (size_t i = 0; i < ldns_resolver_nameserver_count(resolver); ++i)
        if (const auto address = parseAddressLiteral(textOf(servers[i])))
            peers.push_back({*address, ldns_resolver_port(resolver)});
    return peers;
}

// The query in wire form: a random ID, recursion desired, and EDNS with the
// DNSSEC bit so that signatures come with signed names.
std::vector<uint8_t> queryWire(ldns_resolver *resolver, const ldns_rdf *owner, uint16_t type)
{
    ldns_pkt *made = nullptr;
    if (ldns_resolver_prepare_query_pkt(&made, resolver, owner, ldns_rr_type(type), LDNS_RR_CLASS_IN, LDNS_RD)
        != LDNS_STATUS_OK)
        return {};
    Owned<ldns_pkt> query(made);
    ldns_pkt_set_random_id(query.get());
    ldns_pkt_set_edns_udp_size(query.get(), 1232);
    ldns_pkt_set_edns_do(query.get(), true);
    uint8_t *wire = nullptr;
    size_t size = 0;
    if (ldns_pkt2wire(&wire, query.get(), &size) != LDNS_STATUS_OK)
        return {};
    std::vector<uint8_t> bytes(wire, wire + size);
    free(wire);
    return bytes;
}

QString peerText(const DnsPeer &peer)
{
    return QStringLiteral("%1 port %2").arg(peer.address.toString()).arg(peer.port);
}

// The first of servers that answers over UDP: its answer, or why none did.
DnsExchange askInTurn(const std::vector<DnsPeer> &servers, const std::vector<uint8_t> &query, int timeoutMs,
                      DnsPeer &answered)
{
    DnsExchange last;
    int ignored = 0;
    for (const DnsPeer &server : servers) {
        last = exchangeOverUdp(server, query, timeoutMs);
        ignored += last.ignored;
        answered = server;
        if (!last.answer.empty())
            break;
        last.failure = QStringLiteral("%1: %2").arg(peerText(server), last.failure);
    }
    last.ignored = ignored;
    return last;
}

void readRecords(const ldns_rr_list *list, std::vector<DnsRecord> &into, uint16_t onlyType = 0)
{
    for (size_t i = 0; list && i < ldns_rr_list_rr_count(list); ++i) {
        const ldns_rr *rr = ldns_rr_list_rr(list, i);
        if (!onlyType || ldns_rr_get_type(rr) == onlyType)
            into.push_back(recordOf(rr));
    }
}

// A negative answer's lifetime (RFC 2308): the lesser of the SOA's own TTL
// and its last field.
std::optional<uint32_t> negativeTtlOf(const ldns_rr_list *authority)
{
    for (size_t i = 0; authority && i < ldns_rr_list_rr_count(authority); ++i) {
        const ldns_rr *rr = ldns_rr_list_rr(authority, i);
        if (ldns_rr_get_type(rr) == LDNS_RR_TYPE_SOA && ldns_rr_rd_count(rr) == 7)
            return std::min(ldns_rr_ttl(rr), ldns_rdf2native_int32(ldns_rr_rdf(rr, 6)));
    }
    return std::nullopt;
}

void readPacket(const ldns_pkt *packet, DnsResponse &response)
{
    response.authoritative = ldns_pkt_aa(packet);
    response.truncated = ldns_pkt_tc(packet);
    response.recursionAvailable = ldns_pkt_ra(packet);
    response.authenticatedData = ldns_pkt_ad(packet);
    response.rcode = ldns_pkt_get_rcode(packet);
    const ldns_lookup_table *code = ldns_lookup_by_id(ldns_rcodes, response.rcode);
    response.rcodeName = code ? QString::fromLatin1(code->name) : QString::number(response.rcode);
    readRecords(ldns_pkt_answer(packet), response.answers);
    readRecords(ldns_pkt_authority(packet), response.authority, LDNS_RR_TYPE_SOA);
    response.negativeTtl = negativeTtlOf(ldns_pkt_authority(packet));
}

} // namespace

DnsResponse queryDns(const QString &name, uint16_t type, const DnsServerChoice &server, int timeoutMs)
{
    DnsResponse response;
    Owned<ldns_resolver> resolver = resolverFor(server, response.failure);
    if (!resolver)
        return response;
    uint16_t asked = type;
    Owned<ldns_rdf> owner = queryName(name, asked);
    const std::vector<uint8_t> query = owner ? queryWire(resolver.get(), owner.get(), asked) : std::vector<uint8_t>();
    if (query.empty()) {
        response.failure = QStringLiteral("Not a name that DNS can ask for");
        return response;
    }
    const std::vector<DnsPeer> servers = serversOf(resolver.get());
    if (servers.empty()) {
        response.failure = QStringLiteral("No DNS server is configured (resolv.conf)");
        return response;
    }
    const auto start = std::chrono::steady_clock::now();
    DnsPeer peer;
    DnsExchange exchange = askInTurn(servers, query, timeoutMs, peer);
    response.ignoredAnswers = exchange.ignored;
    if (!exchange.answer.empty() && (exchange.answer[2] & 0x02)) { // truncated: the whole answer over TCP
        response.overTcp = true;
        exchange = exchangeOverTcp(peer, query, timeoutMs);
        if (!exchange.failure.isEmpty())
            exchange.failure = QStringLiteral("%1 truncated its UDP answer, and asking over TCP failed: %2")
                                   .arg(peerText(peer), exchange.failure);
    }
    response.elapsedMs = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
    ldns_pkt *parsed = nullptr;
    if (exchange.answer.empty()
        || ldns_wire2pkt(&parsed, exchange.answer.data(), exchange.answer.size()) != LDNS_STATUS_OK) {
        response.failure = exchange.answer.empty()
            ? exchange.failure
            : QStringLiteral("%1 sent an answer that cannot be read").arg(peerText(peer));
        return response;
    }
    const Owned<ldns_pkt> packet(parsed);
    response.server = peerText(peer);
    readPacket(packet.get(), response);
    return response;
}
