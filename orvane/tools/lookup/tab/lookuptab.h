#pragma once

#include "tooltab.h"

class LookupTool;
class QComboBox;
class QLineEdit;

// Lookup: the tool lives on the window thread, its resolution on a thread of
// its own; a record type and a DNS server in a row under the host.
class LookupTab : public ToolTab {
    Q_OBJECT
public:
    explicit LookupTab(const TabArgs &args);
    ~LookupTab() override;

    void press() override;
    QComboBox *recordType() const { return recordType_; }
    QLineEdit *dnsServer() const { return dnsServer_; }

protected:
    void addControls() override;

private:
    std::unique_ptr<LookupTool> lookup_;
    QComboBox *recordType_ = nullptr;
    QLineEdit *dnsServer_ = nullptr;
};
