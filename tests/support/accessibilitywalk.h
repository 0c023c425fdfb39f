#pragma once

#include <QStringList>

class QWidget;

// Walks the accessibility tree under window, as a screen reader sees it, and
// lists each focusable control that has no name or a role that does not fit
// a control ("class: role 'name'"). Empty when every control can be heard.
QStringList unheardControls(QWidget *window);
