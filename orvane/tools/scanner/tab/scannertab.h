#pragma once

#include "tooltab.h"

class IpAddressField;
class QCheckBox;

// The Scanner: an address field for its start, a list that sorts by any
// column and can show only the hosts that answered, and a link's hosts
// found with one echo to all its nodes.
class ScannerTab : public ToolTab {
    Q_OBJECT
public:
    using ToolTab::ToolTab;

    IpAddressField *address() const;
    QCheckBox *answeringOnly() const { return answeringOnly_; }

    void clear() override;
    void receive(const QString &text, const QString &address) override;
    void addMenuItems(QMenu *menu) override;
    void loadWindowSettings(const WindowSettings &settings) override;
    void saveWindowSettings(WindowSettings &settings) const override;

protected:
    QWidget *createInput() override;
    QWidget *createView() override;
    void addControls() override;
    QString typed() const override;
    bool acceptTarget() override;
    void beforeRun() override;

private:
    void addSortMenu(QMenu *menu);
    void addDiscoverMenu(QMenu *menu);

    QCheckBox *answeringOnly_ = nullptr;
};
