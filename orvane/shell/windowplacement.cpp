#include "windowplacement.h"

#include "latencygraph.h"
#include "responseview.h"
#include "screenfit.h"
#include "settingsstore.h"
#include "tooltab.h"

#include <QGuiApplication>
#include <QLayout>
#include <QScreen>

namespace {

bool onSomeScreen(const QRect &rect)
{
    for (const QScreen *screen : QGuiApplication::screens())
        if (screen->availableGeometry().intersects(rect))
            return true;
    return false;
}

} // namespace

QRect workArea()
{
    const QScreen *screen = QGuiApplication::primaryScreen();
    return screen ? screen->availableGeometry() : QRect();
}

void applyPlacement(QWidget *window, const WindowSettings &placement)
{
    const QRect stored = placement.normalRect.translated(workArea().topLeft());
    if (onSomeScreen(stored)) {
        const QRect rect = fitOntoScreen(stored);
        window->setGeometry(rect.x(), rect.y(), qMax(rect.width(), window->minimumWidth()),
                            qMax(rect.height(), window->minimumHeight()));
    }
    if (placement.showState == 3)
        window->setWindowState(Qt::WindowMaximized);
    else if (placement.showState == 2)
        window->setWindowState(Qt::WindowMinimized);
}

namespace {

// Placed once its size is known: a window centred while small ends up low once it grows.
void centreInWorkArea(QWidget *window)
{
    const QRect area = workArea();
    window->resize(window->size().boundedTo(area.size()));
    window->move(area.center() - window->rect().center());
}

} // namespace

void fitFirstStart(QWidget *window, ToolTab *tab)
{
    constexpr int kLinesShown = 15;
    constexpr int kGraphPixels = 150;
    constexpr int kStep = 16;
    const QRect area = workArea();
    const PageControls &controls = tab->controls();
    const ResponseView *tree = controls.tree;
    // A row is its picture or its text and the style's padding, a few pixels at most.
    const int rowHeight = std::max(tree->fontMetrics().height(), tree->iconSize().height()) + 6;
    const int viewNeeded = kLinesShown * rowHeight + 2 * tree->frameWidth();
    const int width = std::max(window->width(), std::min(area.width(), 720));
    // Room is left for the window's frame, which the desktop adds.
    for (int height = window->height(); height <= area.height() - 2 * kStep; height += kStep) {
        window->resize(width, height);
        tab->layout()->setGeometry(tab->rect());
        const bool graphReady =
            !controls.graph || controls.graph->isHidden() || controls.graph->height() >= kGraphPixels;
        // The view's own height: a hidden view's viewport is sized only when shown.
        if (tree->height() >= viewNeeded && graphReady)
            break;
    }
    centreInWorkArea(window);
}
