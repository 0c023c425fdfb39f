#include "localinfo.h"
#include "pagetoolview.h"
#include "responseview.h"
#include "socketlayer.h"
#include "tooltab.h"

#include <QLineEdit>

namespace {

// Local Info: filled on the window thread; its button reads the system afresh.
class LocalInfoTab : public ToolTab {
public:
    using ToolTab::ToolTab;

    void prepare() override
    {
        controls().tree->log().clear();
        const auto view = makeView();
        ToolContext ctx = contextFor(*view);
        *services().localHostName = fillLocalInfo(ctx, *services().socketLayer);
        static_cast<QLineEdit *>(controls().input)->setText(*services().localHostName);
    }

    void press() override
    {
        SocketLayerInfo refreshed;
        if (startSocketLayer(refreshed))
            *services().socketLayer = refreshed;
        prepare();
    }

    // Its lines describe the machine, not a run: nothing to save or clear.
    PageContents contents() const override { return {}; }
};

} // namespace

ToolTab *makeLocalInfoTab(const TabArgs &args)
{
    return new LocalInfoTab(args);
}
