#pragma once

#include "dialogunits.h"
#include "toolpages.h"

#include <QLayout>

#include <functional>

// Distances of the inputs, buttons and views from the window's right and
// bottom edges.
struct EdgeMargins {
    int input, button, viewRight, viewBottom;
};

// Lays one tool page out in the window's terms: the labels and the Scanner's
// address field keep their places; the input and the view grow with the
// window; the button, the input's end and the view's edges keep their
// distances from the window's right and bottom edges, however the tab page is
// framed. A page with no size (a minimised window) is left as it is.
class PageLayout : public QLayout {
public:
    PageLayout(QWidget *tabPage, InputKind input, const PageControls &controls, const DialogUnits &units,
               std::function<EdgeMargins()> margins);

    void setGeometry(const QRect &rect) override;
    QSize sizeHint() const override;
    QSize minimumSize() const override;

    // The controls are placed directly, not as layout items.
    void addItem(QLayoutItem *) override {}
    QLayoutItem *itemAt(int) const override { return nullptr; }
    QLayoutItem *takeAt(int) override { return nullptr; }
    int count() const override { return 0; }

private:
    InputKind input_;
    const PageControls &controls_; // the tab's, which outlives its layout
    DialogUnits units_;
    std::function<EdgeMargins()> margins_;
};
