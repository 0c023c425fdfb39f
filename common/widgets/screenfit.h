#pragma once

#include <QRect>

// A stored window rectangle brought onto the screen it lies most on (or the
// nearest one): cut to that screen's available area and moved inside it, so
// a rectangle edited by hand or left from another monitor never opens off
// the screens or larger than them.
QRect fitOntoScreen(const QRect &rect);
