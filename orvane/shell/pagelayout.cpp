#include "pagelayout.h"

#include "latencygraph.h"

#include <QLabel>
#include <QPushButton>

#include <algorithm>

namespace {

// Places in dialog units (x, y, width, height); x is measured from the
// window's left edge, y from the top of the tab page.
constexpr QRect kInputLabelRect{7, 8, 38, 8};
constexpr QRect kInputRect{47, 6, 149, 12};
constexpr QRect kAddressFieldRect{47, 6, 100, 12};
constexpr QRect kViewLabelRect{7, 27, 38, 8};
constexpr QRect kViewRect{47, 25, 205, 122};
constexpr QRect kButtonRect{202, 6, 50, 14};
constexpr int kGraphHeight = 70; // the least, in dialog units
constexpr int kGraphGap = 4;

} // namespace

PageLayout::PageLayout(QWidget *tabPage, InputKind input, const PageControls &controls, const DialogUnits &units,
                       std::function<EdgeMargins()> margins)
    : QLayout(tabPage), input_(input), controls_(controls), units_(units), margins_(std::move(margins))
{
}

void PageLayout::setGeometry(const QRect &rect)
{
    QLayout::setGeometry(rect);
    if (rect.width() <= 0 || rect.height() <= 0)
        return;
    QWidget *page = parentWidget();
    const QWidget *window = page->window();
    const QPoint origin = page->mapTo(window, QPoint(0, 0));
    const int clientWidth = window->width();
    const int clientHeight = window->height();
    const EdgeMargins margins = margins_();
    // In the page's own coordinates.
    const auto place = [&](QWidget *widget, const QRect &units) {
        widget->setGeometry(units_.toPixels(units).translated(-origin.x(), 0));
    };

    place(controls_.inputLabel, kInputLabelRect);
    place(controls_.viewLabel, kViewLabelRect);
    const bool fixedInput = input_ == InputKind::AddressField;
    place(controls_.input, fixedInput ? kAddressFieldRect : kInputRect);
    QRect button = units_.toPixels(kButtonRect);
    button.moveLeft(clientWidth - button.width() - margins.button - origin.x());
    int inputRight = clientWidth - margins.input - 1 - origin.x();
    if (QWidget *box = controls_.besideButton) {
        // The box stands between the input and the button; the input gives it room.
        const QSize size = box->sizeHint();
        const int gap = units_.toPixels(QSize(4, 0)).width();
        const QRect input = controls_.input->geometry();
        box->setGeometry(button.left() - gap - size.width(), input.center().y() - size.height() / 2, size.width(),
                         size.height());
        inputRight = std::min(inputRight, box->x() - gap - 1);
    }
    if (!fixedInput) {
        QRect input = controls_.input->geometry();
        input.setRight(inputRight);
        controls_.input->setGeometry(input);
    }

    // A fixed size: its caption changing ("Start", "Stop") then asks for no
    // new layout, which would repaint the whole window twice a run.
    controls_.button->setFixedSize(button.size());
    controls_.button->setGeometry(button);

    QRect view = units_.toPixels(kViewRect).translated(-origin.x(), 0);
    if (QWidget *query = controls_.belowInput) {
        // A row of its own under the input; the view and its label move down for it.
        const QRect input = controls_.input->geometry();
        const int gap = units_.toPixels(QSize(0, 3)).height();
        const int height = query->sizeHint().height();
        query->setGeometry(input.left(), input.bottom() + 1 + gap, button.right() - input.left() + 1, height);
        const int down = height + gap;
        view.translate(0, down);
        controls_.viewLabel->move(controls_.viewLabel->x(), units_.toPixels(kViewLabelRect).y() + down);
    }
    view.setRight(clientWidth - margins.viewRight - 1 - origin.x());
    view.setBottom(clientHeight - margins.viewBottom - 1 - origin.y());
    if (controls_.graph && !controls_.graph->isHidden()) {
        // The graph takes the lower part of the view's room, never less than it needs to be read.
        QRect graph = view;
        const int gap = units_.toPixels(QSize(0, kGraphGap)).height();
        graph.setTop(view.bottom() - std::max(view.height() * 2 / 5, units_.toPixels(QSize(0, kGraphHeight)).height()));
        view.setBottom(graph.top() - gap);
        controls_.graph->setGeometry(graph);
    }
    controls_.view->setGeometry(view);
    if (controls_.otherView)
        controls_.otherView->setGeometry(view);
}

QSize PageLayout::sizeHint() const
{
    return units_.toPixels(QSize(kViewRect.right() + 7, kViewRect.bottom() + 7));
}

QSize PageLayout::minimumSize() const
{
    return {0, 0};
}
