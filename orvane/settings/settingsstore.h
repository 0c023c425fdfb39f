#pragma once

#include "safesettingsfile.h"
#include "toolpage.h"
#include "tooloptions.h"

#include <QRect>
#include <QList>
#include <QStringList>

#include <utility>

// Where and how the window was left, and the Scanner list's column widths.
struct WindowSettings {
    int nameWidth = 180;
    int addressWidth = 120;
    int statusWidth = 180;
    int showState = 1; // 1 normal, 2 minimised, 3 maximised
    QRect normalRect;  // relative to the desktop's work area
    int selectedTab = 0;
    bool latencyGraph = true; // View ▸ Latency Graph
    bool placed = false;      // normalRect came from the store (else: a first start)
};

// The history lists, indexed by page (pages without a history keep theirs empty).
struct HistoryLists {
    QStringList lists[PageCount];
};

constexpr int kMaxHistoryEntries = 30;
constexpr int kMaxStoredText = 127;

// Everything Orvane remembers, in the user's settings store ("Quorvel" /
// "Orvane"): read once at start-up, written once at exit.
class SettingsStore {
public:
    explicit SettingsStore(HistoryNames histories);
    ~SettingsStore();

    // Reads every value in its order; a value missing, unreadable or out of
    // range keeps (or falls back to) its default. The window fields come in
    // holding the current placement, which is their default.
    void LoadSettings(WindowSettings &window, OptionValues &options, HistoryLists &history);
    // Empty when saved, else why not (the old file stays as it was).
    QString SaveSettings(const WindowSettings &window, const OptionValues &options, const HistoryLists &history);
    QString fileName() const;

    // Clear: deletes whole history sections at once, in one write.
    void deleteSections(const QStringList &sections);

    // True when the stored file could not be parsed: it then loads as defaults
    // and is left alone until the save at exit replaces it.
    bool damaged() const { return file_.damaged(); }

    // The section holding a page's history ("Hosts", "Queries", "Servers";
    // empty for a page without one), and all of them.
    QString historySection(int page) const;
    QStringList historySections() const;

private:
    SafeSettingsFile file_;
    HistoryNames histories_;
};
