#include "toolrun.h"

OptionLists copyLists(const OptionValues &options)
{
    return {options.whois, options.services.services, options.scanner.tcpPorts};
}

LineRecord runRecord(const QString &target, const IpAddress &address)
{
    LineRecord record;
    record.kind = LineKind::Run;
    record.name = target;
    record.address = address;
    return record;
}

LineRecord nameRecord(const QString &name)
{
    LineRecord record;
    record.kind = LineKind::HostName;
    record.name = name;
    return record;
}

LineRecord addressRecord(const IpAddress &address)
{
    LineRecord record;
    record.kind = LineKind::HostAddress;
    record.address = address;
    return record;
}

LineRecord failureRecord(int code)
{
    LineRecord record;
    record.kind = LineKind::Failure;
    record.status = code;
    return record;
}

LineId InsertLine(ToolContext &ctx, LineId parent, int image, const QString &text, const LineRecord &line)
{
    TreeInsertRecord &record = ctx.state.insertRecord;
    record.parent = parent;
    record.image = image;
    record.text = text;
    record.record = line;
    return ctx.view.insertLine(record);
}

void SetLineText(ToolContext &ctx, LineId line, const QString &text)
{
    ctx.view.setLineText(line, text);
}

void ExpandLine(ToolContext &ctx, LineId line)
{
    ctx.view.expandLine(line);
}

void beginToolRun(ToolContext &ctx)
{
    ctx.state.running = 1;
    ctx.view.runEvent(RunEvent::Started);
}

void offerStop(ToolContext &ctx)
{
    ctx.view.runEvent(RunEvent::Stoppable);
}

void endToolRun(ToolContext &ctx, LineId topLine, LineRecord run)
{
    if (topLine) {
        run.kind = LineKind::RunEnded;
        ctx.view.setLineRecord(topLine, run);
        ExpandLine(ctx, topLine);
    }
    ctx.view.runEvent(RunEvent::Ended);
    ctx.state.keepGoing = 1;
    ctx.state.running = 0;
}
