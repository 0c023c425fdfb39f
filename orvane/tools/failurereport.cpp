#include "failurereport.h"

#include "socketerrors.h"

void insertFailureReport(ToolContext &ctx, LineId parent, const QString &failureLine, int code,
                         const std::optional<LineRecord> &record)
{
    const LineId failure = InsertLine(ctx, parent, ImageFailure, failureLine, record.value_or(failureRecord(code)));
    const QString text = socketErrorText(code);
    if (!socketErrorKnown(code)) {
        InsertLine(ctx, failure, ImageDetail, text);
        return;
    }
    QString name, description;
    SplitErrorText(text, name, description);
    InsertLine(ctx, failure, ImageDetail, QStringLiteral("Error: %1").arg(code));
    InsertLine(ctx, failure, ImageDetail, QStringLiteral("Code: %1").arg(name));
    InsertLine(ctx, failure, ImageDetail, QStringLiteral("Description: %1").arg(description));
}
