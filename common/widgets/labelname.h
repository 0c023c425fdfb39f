#pragma once

#include <QString>

// A label's text as a screen reader should say it, as the name of what the
// label stands beside: without the "&" of its shortcut and the closing ":".
QString labelAsName(QString label);
