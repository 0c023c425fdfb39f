#pragma once

#include "latencysamples.h"
#include "toolentry.h"

#include <QList>

class LatencyGraph;
class QComboBox;
class QLabel;
class QPlainTextEdit;
class QPushButton;
class ResponseView;
class QWidget;

// The controls every page has, all children of its tab page, and the places
// a page's own controls take in its layout.
struct PageControls {
    QLabel *inputLabel = nullptr;
    QWidget *input = nullptr;
    QComboBox *box = nullptr; // the history box, where the page has one
    QLabel *viewLabel = nullptr;
    QWidget *view = nullptr;
    ResponseView *tree = nullptr;   // a response tree or a list, with its run log
    QPlainTextEdit *text = nullptr; // a text page's transcript
    QPushButton *button = nullptr;
    LatencyGraph *graph = nullptr; // round trips, under the view, where the entry asks for it

    // A page's own: a box between the input and the button, a row under the
    // input (the view moves down for it), and a second view that can take the
    // view's place.
    QWidget *besideButton = nullptr;
    QWidget *belowInput = nullptr;
    QWidget *otherView = nullptr;

    // The view a user reads now: the other view while it is shown, else the page's own.
    QWidget *shownView() const;
    QList<QWidget *> widgets() const;
};

// What a page's graph counts along its axis: echoes (Ping) or hops (Trace).
LatencyAxis graphAxis(int page);
