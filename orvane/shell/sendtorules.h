#pragma once

#include "toolpage.h"
#include "toolview.h"

#include <QString>
#include <QUrl>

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
