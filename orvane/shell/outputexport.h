#pragma once

#include "runlogexport.h"

class QTreeWidget;

// A view's output as a file, in the run log's formats: every line, also
// those still on their way into the view.
QByteArray exportView(QTreeWidget *view, ExportFormat format);
