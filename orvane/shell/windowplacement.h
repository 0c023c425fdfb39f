#pragma once

#include <QRect>

class QWidget;
class ToolTab;
struct WindowSettings;

// The primary screen's room for windows.
QRect workArea();

// The stored placement: a rectangle that lies on no screen any more leaves
// the window where it is; one that reaches past the screens is cut to the
// nearest one; then maximised or minimised as it was left.
void applyPlacement(QWidget *window, const WindowSettings &placement);

// With no stored placement: tall enough that a run's view on tab shows 15
// lines and its latency graph 150 pixels, then centred wholly inside the
// work area (on a screen too small, as large as the work area).
void fitFirstStart(QWidget *window, ToolTab *tab);
