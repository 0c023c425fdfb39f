#pragma once

#include "dialogunits.h"
#include "hostrecord.h"

#include <QDialog>

#include <optional>

class CSystemTray;
class HistoryGraph;
class HostHistory;
class Monitor;
class QPushButton;
class QTabWidget;
class QTreeWidget;
class QTreeWidgetItem;

// The only view of the host list: one row per host (row i is host number
// i+1) with its status, the time of its last change and its settings, kept
// current by the checks while the window is open. Add, Edit, Remove and
// Refresh go to the monitor, and the list follows. Its icon is the tray's.
// A second tab graphs the history of the host selected in the list.
class CDetailsDlg : public QDialog {
    Q_OBJECT
public:
    CDetailsDlg(Monitor &monitor, const CSystemTray &tray, HostHistory *history = nullptr, QWidget *parent = nullptr);
    ~CDetailsDlg() override;

    QTreeWidget *list() const { return list_; }
    QTabWidget *tabs() const { return tabs_; }
    HistoryGraph *historyGraph() const { return graph_; }
    // Selects the row of the host named so (a notification's choice).
    void selectHost(const QString &name);
    QPushButton *addButton() const { return add_; }
    QPushButton *editButton() const { return edit_; }
    QPushButton *removeButton() const { return remove_; }
    QPushButton *refreshButton() const { return refresh_; }
    QPushButton *closeButton() const { return close_; }
    // The context menu as a right click in the list shows it.
    QMenu *buildContextMenu();

    void OnAdd();
    void OnEdit();
    void OnRemove();
    void OnRefresh();

    void done(int result) override;

protected:
    void resizeEvent(QResizeEvent *event) override;
    void changeEvent(QEvent *event) override;

private:
    struct Placement {
        bool maximised = false;
        QRect normal;
    };

    void restorePlacement();
    void savePlacement();
    void fillRow(QTreeWidgetItem *row, const HostRecord &host, bool showChecking);
    void showSettings(QTreeWidgetItem *row, const HostRecord &host);
    void showStatus(HostId id, HostStatus status);
    QTreeWidgetItem *rowOf(HostId id) const;
    static HostId idOf(const QTreeWidgetItem *row);
    void showTrayIcon();
    QList<HostId> selectedHosts() const;
    void layOut(const QSize &client);
    // The Details controls on the first tab, the graph of the current host on the second.
    void showTab(int index);
    void showCurrentHistory();

    Monitor &monitor_;
    const CSystemTray &tray_;
    DialogUnits units_;
    QTabWidget *tabs_;
    QTreeWidget *list_;
    QPushButton *add_;
    QPushButton *edit_;
    QPushButton *remove_;
    QPushButton *refresh_;
    QPushButton *close_;
    HistoryGraph *graph_;
    std::optional<Placement> keptPlacement_; // minimised: the placement from before
    bool saved_ = false;
};
