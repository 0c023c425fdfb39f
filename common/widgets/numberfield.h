#pragma once

#include <QWidget>

class QLineEdit;
class QToolButton;

// A digits-only field with an up/down control of exactly its range. Unlike a
// spin box it never corrects what was typed, so an out-of-range value reaches
// the page's validation and its message.
class NumberField : public QWidget {
    Q_OBJECT
public:
    NumberField(int minimum, int maximum, bool withUpDown = true, QWidget *parent = nullptr);

    void setValue(int value);
    // The typed value when it is a number within the range.
    bool read(int &value) const;
    // Shows the message that names the range and puts the focus in the field.
    void refuse();

    QLineEdit *edit() const { return edit_; }
    int minimum() const { return minimum_; }
    int maximum() const { return maximum_; }
    // The up/down control; null without one.
    QWidget *upDown() const { return upDown_; }

signals:
    void textChanged();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void step(int by);

    int minimum_;
    int maximum_;
    QLineEdit *edit_;
    QWidget *upDown_ = nullptr;
};
