#pragma once

#include "toolview.h"

#include <QString>
#include <QUrl>

// Which lines of a view can be handed to another tool, and what they hand over.
enum class SendToRule {
    None,          // a text view: nothing to send
    LocalInfoLine, // the computer's name, and its addresses
    FinishedRun,   // top lines that have lines under them: the run's target
    TraceLine,     // hop lines: the name (else the address), and the address
    LookupLine,    // top lines with lines under them, and the names and addresses found
    ServicesRun,   // top lines of ended runs with lines under them: the target
    ScannerRow,    // rows of a computer: its name, or its address when it has none
};

// A right-clicked line as data: what the rules look at.
struct ResponseLine {
    int image = 0;
    bool hasChildren = false;
    int parentImage = -1; // -1: a top line
    LineRecord record;    // what the line stands for
};

// What Send To, View and Synchronize would use for a line.
struct SendToChoice {
    bool usable = false;
    QString text;                // sendToText
    QString address;             // sendToAddress: the bracketed address of a Trace line
    bool scannerAllowed = false; // the text for the Scanner is an address it can sweep from
};

SendToChoice chooseSendTo(SendToRule rule, const ResponseLine &line);

// "http://" and the host, for a well-formed host name or IPv4 address; an
// invalid URL for anything else, which is then not opened.
QUrl viewAddressFor(const QString &host);
