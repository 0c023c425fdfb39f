#pragma once

#include "optionspage.h"
#include "tooloptions.h"

class QMenu;
class QPushButton;
class QTreeWidget;

// "Services": the list the Services tool checks, in the order it checks them.
class CServicesPage : public COptionsPage {
    Q_OBJECT
public:
    explicit CServicesPage(ServicesOptions &live, QWidget *parent = nullptr);

    void OnInitDialog() override;
    bool ExchangeData() override { return true; }
    void OnApply() override;
    void OnCancel() override {}

    QTreeWidget *list() const { return list_; }
    QPushButton *button(int index) const { return buttons_[index]; } // Add, Edit, Remove, Use Default
    // The list's context menu as a right-click would show it now.
    QMenu *contextMenu();

private:
    void addRow(const ServiceEntry &entry);
    void add();
    void edit();
    void remove();
    void useDefault();

    ServicesOptions &live_;
    QTreeWidget *list_;
    QPushButton *buttons_[4];
    QMenu *menu_ = nullptr;
};
