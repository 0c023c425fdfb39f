#pragma once

#include "tooltab.h"

class QComboBox;

// Time: the protocol to read the server's clock with, beside the host. It is
// the "Time Protocol" option, so the Options sheet and Synchronize follow it.
class TimeTab : public ToolTab {
    Q_OBJECT
public:
    explicit TimeTab(const TabArgs &args) : ToolTab(args) {}
    QComboBox *protocol() const { return protocol_; }

protected:
    void addControls() override;
    void changeEvent(QEvent *event) override;
    void showEvent(QShowEvent *event) override;

private:
    // The box shows the option as it is now (the Options sheet may have changed it).
    void showStoredProtocol();

    QComboBox *protocol_ = nullptr;
};
