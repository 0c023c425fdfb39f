#pragma once

#include "pagedescriptions.h"

#include <QList>

class IpAddressField;
class LatencyGraph;
class QComboBox;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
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

    QList<QWidget *> widgets() const;
};

// Builds the controls of one page on its tab page, named by their control
// identifiers; the page's layout places them.
PageControls createPageControls(int page, QWidget *tabPage);
