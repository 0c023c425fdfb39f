// The pages whose rules differ from a tool run on a worker thread.

#include "tooltab.h"

#include "dnsquery.h"
#include "localinfo.h"
#include "lookuptool.h"
#include "messages.h"
#include "networkfacts.h"
#include "pagetoolview.h"
#include "responseview.h"
#include "socketlayer.h"
#include "sweepplans.h"
#include "windowbridge.h"

#include <QActionGroup>
#include <QComboBox>
#include <QHeaderView>
#include <QLineEdit>
#include <QMenu>

namespace {

// Local Info: filled on the window thread; its button reads the system afresh.
class LocalInfoTab : public ToolTab {
public:
    LocalInfoTab(int page, const TabServices &services, const DialogUnits &units, std::function<EdgeMargins()> margins,
                 SocketLayerInfo &socketLayer)
        : ToolTab(page, services, units, std::move(margins)), socketLayer_(socketLayer)
    {
    }

    void prepare() override
    {
        controls().tree->log().clear();
        const auto view = makeView();
        ToolContext ctx = contextFor(*view);
        *services().localHostName = fillLocalInfo(ctx, socketLayer_);
        controls().field->setText(*services().localHostName);
    }

    void press() override
    {
        SocketLayerInfo refreshed;
        if (startSocketLayer(refreshed))
            socketLayer_ = refreshed;
        prepare();
    }

    // Its lines describe the machine, not a run: nothing to save or clear.
    PageContents contents() const override { return {}; }

private:
    SocketLayerInfo &socketLayer_;
};

// Lookup: the tool lives on the window thread; its resolution has a thread of its own.
class LookupTab : public ToolTab {
public:
    LookupTab(int page, const TabServices &services, const DialogUnits &units, std::function<EdgeMargins()> margins)
        : ToolTab(page, services, units, std::move(margins))
    {
        const auto view = makeView();
        lookup_ = std::make_unique<LookupTool>(
            contextFor(*view), view,
            [bridge = services.bridge](std::function<void()> work) { bridge->post(std::move(work)); });
    }

    void press() override
    {
        if (tool().stopOffered) {
            lookup_->stop();
            return;
        }
        const QString server = controls().dnsServer->text();
        if (!parseDnsServer(server)) {
            showMessage(window(), QStringLiteral("Unrecognized server data!"));
            return;
        }
        if (!acceptTarget())
            return;
        tool().recordType = controls().recordType->currentIndex();
        tool().dnsServer = server;
        lookup_->start();
    }

private:
    std::unique_ptr<LookupTool> lookup_;
};

// The Scanner: its list sorts by any column, and a link's hosts can be
// found with one echo to all its nodes.
class ScannerTab : public ToolTab {
public:
    using ToolTab::ToolTab;

    void addMenuItems(QMenu *menu) override
    {
        addSortMenu(menu);
        addDiscoverMenu(menu);
    }

private:
    // The list's sorting from the keyboard too: a column chosen again turns its order round.
    void addSortMenu(QMenu *menu)
    {
        ResponseView *list = controls().tree;
        menu->addSeparator();
        QMenu *sortMenu = menu->addMenu(QStringLiteral("Sort &By"));
        const QHeaderView *header = list->header();
        const int sorted = header->sortIndicatorSection();
        auto *choices = new QActionGroup(sortMenu);
        const auto addChoice = [&](const QString &text, int column) {
            QAction *action = sortMenu->addAction(text);
            action->setCheckable(true);
            const bool unsorted = sorted < 0 || sorted >= list->model()->columnCount();
            action->setChecked(column < 0 ? unsorted : column == sorted);
            choices->addAction(action);
            connect(action, &QAction::triggered, list, [list, column, sorted, header] {
                const bool turn = column == sorted && header->sortIndicatorOrder() == Qt::AscendingOrder;
                list->sortByColumn(column, turn ? Qt::DescendingOrder : Qt::AscendingOrder);
            });
        };
        addChoice(QStringLiteral("&Sweep Order"), -1);
        for (int column = 0; column < list->model()->columnCount(); ++column)
            addChoice(list->model()->headerData(column, Qt::Horizontal).toString(), column);
    }

    // A whole IPv6 /64 cannot be swept: one echo to all nodes of a link finds its hosts.
    void addDiscoverMenu(QMenu *menu)
    {
        QMenu *discover = menu->addMenu(QStringLiteral("Discover on &Link"));
        for (const NetworkInterface &link : networkInterfaces())
            if (link.up && !link.loopback)
                connect(discover->addAction(link.name), &QAction::triggered, this, [this, name = link.name] {
                    if (tool().running)
                        return;
                    tool().target = QLatin1String(kDiscoverPrefix) + name;
                    startWorker();
                });
        discover->setEnabled(!tool().running && !discover->isEmpty());
    }
};

} // namespace

ToolTab *createToolTab(int page, const TabServices &services, const DialogUnits &units,
                       std::function<EdgeMargins()> margins, SocketLayerInfo &socketLayer)
{
    const ToolEntry &description = toolEntry(page);
    if (description.start == StartPolicy::Refresh)
        return new LocalInfoTab(page, services, units, std::move(margins), socketLayer);
    if (description.start == StartPolicy::WindowThread)
        return new LookupTab(page, services, units, std::move(margins));
    if (description.view == ViewKind::List)
        return new ScannerTab(page, services, units, std::move(margins));
    return new ToolTab(page, services, units, std::move(margins));
}
