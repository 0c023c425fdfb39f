#pragma once

#include "runlogexport.h"

#include <QString>

class QPrinter;
class QWidget;
class ToolTab;

// Save As's question before a file is replaced: empty when nothing is there;
// for a symbolic link it names the file the link points to.
QString replaceQuestion(const QString &fileName);

// Save As: the standard file dialog and the question before a file is
// replaced, then saveTabTo.
void saveTabAs(QWidget *parent, const ToolTab &tab);
// A page's output into fileName, in the format its extension asks for (else
// chosen), written whole or not at all; false after saying why.
bool saveTabTo(QWidget *parent, const ToolTab &tab, const QString &fileName, ExportFormat chosen);

// Print: the dialog, then the page's routine and title.
void printTabAsked(QWidget *parent, const ToolTab &tab);
