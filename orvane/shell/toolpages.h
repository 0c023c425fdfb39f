#pragma once

#include "toolpage.h"

#include <QList>
#include <QRect>
#include <QString>

class QComboBox;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class QTreeWidget;
class QWidget;

enum class InputKind { ReadOnlyField, HistoryBox, AddressField };
enum class ViewKind { Tree, Text, List };

// One page's fixed layout: captions, kinds and control identifiers.
struct PageSpec {
    const char *tabText;
    const char *tabImage;
    const char *inputLabel;
    InputKind input;
    const char *viewLabel;
    ViewKind view;
    const char *buttonCaption;
    int firstControlId; // input label; the others follow in order
};

const PageSpec &pageSpec(int page);

// Positions in dialog units (x, y, width, height).
constexpr QRect kInputLabelRect{7, 21, 38, 8};
constexpr QRect kViewLabelRect{7, 40, 38, 8};
constexpr QRect kViewRect{47, 38, 205, 122};
constexpr QRect kButtonRect{202, 19, 50, 14};
constexpr QRect kTemplateClientRect{0, 0, 259, 167};
QRect inputRect(InputKind kind);

// The five controls of a page, all children of the main window.
struct PageControls {
    QLabel *inputLabel = nullptr;
    QWidget *input = nullptr;
    QComboBox *box = nullptr;        // the history box, where the page has one
    QLineEdit *field = nullptr;      // Local Info host field, Scanner address field
    QLabel *viewLabel = nullptr;
    QWidget *view = nullptr;
    QTreeWidget *tree = nullptr;     // a response tree or the Scanner list
    QPlainTextEdit *text = nullptr;  // Finger and Whois
    QPushButton *button = nullptr;

    QList<QWidget *> widgets() const;
};

class DialogUnits;

// Builds the controls of one page on parent, in dialog-unit positions.
PageControls createPageControls(int page, QWidget *parent, const DialogUnits &units);
