#include "toolrun.h"

LineId InsertLine(ToolContext &ctx, LineId parent, int image, const QString &text)
{
    TreeInsertRecord &record = ctx.state.insertRecord;
    record.parent = parent;
    record.image = image;
    record.text = text;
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
    ctx.view.setButtonEnabled(false);
}

void endToolRun(ToolContext &ctx, LineId topLine, const QString &caption)
{
    if (topLine)
        ExpandLine(ctx, topLine);
    if (!ctx.view.isButtonEnabled())
        ctx.view.setButtonEnabled(true);
    ctx.view.setButtonCaption(caption);
    ctx.state.keepGoing = 1;
    ctx.state.running = 0;
}
