#include "lookuptool.h"

#include "resolver.h"
#include "failurereport.h"
#include "socketerrors.h"
#include "targetlookup.h"
#include "workerthreads.h"

#include <cerrno>

struct LookupTool::Request {
    enum State { Pending, Answered, Cancelled };
    QString host;
    std::atomic<int> state{Pending};
    HostEntry answer; // written by the resolving thread before it answers
};

LookupTool::LookupTool(ToolContext ctx, std::shared_ptr<ToolView> view, Deliver deliver)
    : ctx_(ctx), view_(std::move(view)), deliver_(std::move(deliver))
{
}

void LookupTool::start()
{
    auto request = std::make_shared<Request>();
    request->host = ctx_.state.target;
    ctx_.state.running = 1;
    ctx_.view.offerStop();
    run_ = runRecord(request->host);
    top_ = InsertLine(ctx_, 0, ImageComputer, QStringLiteral("Looking up %1...").arg(request->host), run_);

    const std::optional<IpAddress> address = parseAddressLiteral(request->host);
    const AddressFamily family = targetFamily(ctx_.options.pingTrace);
    // The delivery runs on the window thread, where this tool lives as long as the window.
    const bool started = startWorkerThread([this, request, address, family, deliver = deliver_] {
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
    if (!answer.found) {
        insertFailureReport(ctx_, top_, QStringLiteral("Host lookup failed"), answer.error);
    } else {
        ctx_.view.addToHistory(request->host);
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
    run_.kind = LineKind::RunEnded;
    ctx_.view.setLineRecord(top_, run_);
    ExpandLine(ctx_, top_);
    ctx_.view.offerStart(QStringLiteral("Start"));
    ctx_.state.running = 0;
}
