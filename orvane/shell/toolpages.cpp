#include "toolpages.h"

#include <QLabel>
#include <QPushButton>

LatencyAxis graphAxis(int page)
{
    return toolEntry(page).graph == LatencyGraphKind::ByHop ? LatencyAxis::Hop : LatencyAxis::EchoNumber;
}

QWidget *PageControls::shownView() const
{
    return otherView && !otherView->isHidden() ? otherView : view;
}

QList<QWidget *> PageControls::widgets() const
{
    return {inputLabel, input, viewLabel, view, button};
}
