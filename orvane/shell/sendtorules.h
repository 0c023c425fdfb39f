#pragma once

#include <QString>
#include <QUrl>

// Which lines of a view can be handed to another tool, and what they hand over.
enum class SendToRule {
    None,          // a text view: nothing to send
    LocalInfoLine, // the top line, and detail lines that hold an "IP address"
    FinishedRun,   // top lines that have lines under them: the whole text
    TraceLine,     // hop lines: the name, and the address in brackets
    LookupLine,    // finished top lines and the details of an answer: the last word
    ServicesRun,   // finished top lines, not while "Checking"
    ScannerRow,    // rows of a computer: its name, or its address when it has none
};

// A right-clicked line as data: what the rules look at.
struct ResponseLine {
    QString text;
    int image = 0;
    bool hasChildren = false;
    int parentImage = -1; // -1: a top line
    QString address;      // a Scanner row's "Address" column
};

// What Send To, View and Synchronize would use for a line.
struct SendToChoice {
    bool usable = false;
    QString text;                // sendToText
    QString address;             // sendToAddress: the bracketed address of a Trace line
    bool scannerAllowed = false; // the text for the Scanner is a dotted IPv4 address
};

SendToChoice chooseSendTo(SendToRule rule, const ResponseLine &line);

// "http://" and the host, for a well-formed host name or IPv4 address; an
// invalid URL for anything else, which is then not opened.
QUrl viewAddressFor(const QString &host);
