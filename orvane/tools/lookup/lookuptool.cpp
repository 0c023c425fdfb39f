#include "lookuptool.h"

#include "dnsquery.h"
#include "resolver.h"
#include "failurereport.h"
#include "socketerrors.h"
#include "targetlookup.h"
#include "workerthreads.h"

#include <algorithm>
#include <cerrno>

struct LookupTool::Request {
    enum State { Pending, Answered, Cancelled };
    QString host;
    std::atomic<int> state{Pending};
    // Written by the resolving thread before it answers: the system's
    // resolution, or a DNS server's response when a type or a server was chosen.
    HostEntry answer;
    std::optional<DnsResponse> dns;
};

namespace {

QString recordText(const DnsRecord &record)
{
    return QStringLiteral("%1  %2  %3  %4").arg(record.owner).arg(record.ttl).arg(record.typeName, record.data);
}

// Which zone said there is nothing, and how long that may be believed.
void insertNegativeAnswer(ToolContext &ctx, LineId top, const DnsResponse &response)
{
    if (!response.answers.empty())
        return;
    for (const DnsRecord &record : response.authority)
        InsertLine(ctx, top, ImageDetail, QStringLiteral("Authority: %1").arg(recordText(record)));
    if (response.negativeTtl)
        InsertLine(ctx, top, ImageDetail,
                   QStringLiteral("Negative TTL: %1 s (how long the answer may be kept)").arg(*response.negativeTtl));
}

// A DNS server's answer: who answered how, then one line a record.
void insertDnsResponse(ToolContext &ctx, LineId top, const DnsResponse &response, const QString &typeName)
{
    if (!response.failure.isEmpty()) {
        InsertLine(ctx, top, ImageFailure, QStringLiteral("DNS query failed: %1").arg(response.failure),
                   failureRecord());
        return;
    }
    const bool noError = response.rcode == 0;
    LineRecord answered = noError ? LineRecord() : failureRecord(response.rcode);
    InsertLine(ctx, top, noError ? ImageDetail : ImageFailure,
               QStringLiteral("Answer from %1 in %2 ms over %3: %4")
                   .arg(response.server)
                   .arg(response.elapsedMs, 0, 'f', 2)
                   .arg(response.overTcp ? QStringLiteral("TCP (the UDP answer was truncated)") : QStringLiteral("UDP"))
                   .arg(response.rcodeText()),
               answered);
    InsertLine(ctx, top, ImageDetail, QStringLiteral("Flags: %1").arg(response.flagsText()));
    for (const DnsRecord &record : response.answers) {
        LineRecord line;
        line.kind = LineKind::DnsRecord;
        line.name = record.owner;
        line.ttl = int(std::min<uint32_t>(record.ttl, INT32_MAX));
        line.status = record.type;
        line.address = record.address;
        InsertLine(ctx, top, ImageDetail, recordText(record), line);
    }
    if (noError && response.answers.empty())
        InsertLine(ctx, top, ImageDetail, QStringLiteral("No %1 records").arg(typeName));
    insertNegativeAnswer(ctx, top, response);
    if (response.ignoredAnswers > 0)
        InsertLine(ctx, top, ImageDetail,
                   QStringLiteral("Ignored %1 datagram(s) that did not answer this query (another ID or question)")
                       .arg(response.ignoredAnswers));
}

} // namespace

LookupTool::LookupTool(ToolContext ctx, std::shared_ptr<ToolView> view, Deliver deliver)
    : ctx_(ctx), view_(std::move(view)), deliver_(std::move(deliver))
{
}

void LookupTool::start()
{
    auto request = std::make_shared<Request>();
    request->host = ctx_.state.target;
    beginToolRun(ctx_);
    offerStop(ctx_);
    run_ = runRecord(request->host);
    top_ = InsertLine(ctx_, 0, ImageComputer, QStringLiteral("Looking up %1...").arg(request->host), run_);

    const std::optional<IpAddress> address = parseAddressLiteral(request->host);
    const AddressFamily family = targetFamily(ctx_.options.pingTrace);
    // A record type or a server asks DNS itself; "Addresses" from a chosen server asks A.
    const auto &choices = recordTypeChoices();
    const LookupRequest asked = requestOf<LookupRequest>(ctx_.state);
    const RecordTypeChoice &type = choices.at(size_t(std::clamp(asked.recordType, 0, int(choices.size()) - 1)));
    const DnsServerChoice server = parseDnsServer(asked.dnsServer).value_or(DnsServerChoice());
    const bool dns = type.code != 0 || !server.system;
    typeName_ = QString::fromLatin1(dns && type.code == 0 ? "A" : type.name);
    const uint16_t code = type.code ? type.code : choices.at(1).code;
    const int timeoutMs = int(echoTimeoutMs(ctx_.options.pingTrace));
    // The delivery runs on the window thread, where this tool lives as long as the window.
    const bool started =
        startWorkerThread([this, request, address, family, dns, code, server, timeoutMs, deliver = deliver_] {
            if (dns)
                request->dns = queryDns(request->host, code, server, timeoutMs);
            else
                request->answer = address ? lookUpAddress(*address) : lookUpHost(request->host, family, Aliases::With);
            int pending = Request::Pending;
            if (request->state.compare_exchange_strong(pending, Request::Answered))
                deliver([this, request] { complete(request); });
        });
    if (!started) {
        SetLineText(ctx_, top_, request->host);
        insertFailureReport(ctx_, top_, QStringLiteral("Host lookup failed"), socketErrorFromErrno(errno));
        finish();
        return;
    }
    pending_ = request;
}

void LookupTool::stop()
{
    int pending = Request::Pending;
    if (!pending_ || !pending_->state.compare_exchange_strong(pending, Request::Cancelled))
        return;
    SetLineText(ctx_, top_, pending_->host);
    InsertLine(ctx_, top_, ImageFailure, QStringLiteral("Host lookup cancelled"), failureRecord());
    pending_.reset();
    finish();
}

void LookupTool::complete(const std::shared_ptr<Request> &request)
{
    if (request != pending_)
        return;
    pending_.reset();
    const HostEntry &answer = request->answer;
    SetLineText(ctx_, top_, request->host);
    if (request->dns) {
        if (request->dns->failure.isEmpty())
            ctx_.view.runEvent(RunEvent::TargetTaken, request->host);
        insertDnsResponse(ctx_, top_, *request->dns, typeName_);
    } else if (!answer.found) {
        insertFailureReport(ctx_, top_, QStringLiteral("Host lookup failed"), answer.error);
    } else {
        ctx_.view.runEvent(RunEvent::TargetTaken, request->host);
        InsertLine(ctx_, top_, ImageDetail, QStringLiteral("Official name: %1").arg(answer.officialName),
                   nameRecord(answer.officialName));
        for (const IpAddress &address : answer.addresses)
            InsertLine(ctx_, top_, ImageDetail, QStringLiteral("IP address: %1").arg(address.toString()),
                       addressRecord(address));
        for (const QString &alias : answer.aliases)
            InsertLine(ctx_, top_, ImageDetail, QStringLiteral("Alias: %1").arg(alias), nameRecord(alias));
    }
    finish();
}

void LookupTool::finish()
{
    endToolRun(ctx_, top_, run_);
}
