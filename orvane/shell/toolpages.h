#pragma once

#include "latencysamples.h"
#include "toolentry.h"

#include <QList>

class HopWatch;
class IpAddressField;
class LatencyGraph;
class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class QTreeView;
class ResponseView;
class QWidget;

// The five controls of a page, all children of its tab page.
struct PageControls {
    QLabel *inputLabel = nullptr;
    QWidget *input = nullptr;
    QComboBox *box = nullptr;          // the history box, where the page has one
    QLineEdit *field = nullptr;        // Local Info host field
    IpAddressField *address = nullptr; // the Scanner's start address
    QLabel *viewLabel = nullptr;
    QWidget *view = nullptr;
    ResponseView *tree = nullptr;   // a response tree or the Scanner list, with its run log
    QPlainTextEdit *text = nullptr; // Finger and Whois
    QPushButton *button = nullptr;
    LatencyGraph *graph = nullptr; // Ping and Trace: round trips, under the view
    // Trace: the Watch box, the watched route's rows and their view, which
    // takes the tree's place while a watch is shown.
    QCheckBox *watchBox = nullptr;
    HopWatch *watch = nullptr;
    QTreeView *watchView = nullptr;
    // The Scanner: shows only the hosts that answered.
    QCheckBox *answeringOnly = nullptr;
    // Lookup: the record type and the DNS server to ask, in a row under the input.
    QWidget *query = nullptr;
    QComboBox *recordType = nullptr;
    QLineEdit *dnsServer = nullptr;
    // The box between the input and the button (Watch, Answering only), if any.
    QCheckBox *besideButton() const { return watchBox ? watchBox : answeringOnly; }
    // The view a user reads now: the watch's while it is shown, else the page's own.
    QWidget *shownView() const;
    // Shows the watch's table in the view's place, or the view again; the
    // view's label (and its access key) goes to the one shown.
    void showWatch(bool shown) const;

    QList<QWidget *> widgets() const;
};

// What a page's graph counts along its axis: echoes (Ping) or hops (Trace).
LatencyAxis graphAxis(int page);

// Builds the controls of one page on its tab page, named by their control
// identifiers; the page's layout places them.
PageControls createPageControls(int page, QWidget *tabPage);
