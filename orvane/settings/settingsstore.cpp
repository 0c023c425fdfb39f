#include "settingsstore.h"

#include "optiontable.h"

#include <QFileInfo>
#include <QRegularExpression>
#include <QSettings>

#include <algorithm>

namespace {

QString numbered(const char *format, int number)
{
    return QString::fromLatin1(format).arg(number);
}

// Reads one section's values; every reader falls back to the default.
class SectionReader {
public:
    SectionReader(QSettings &settings, const char *section) : settings_(settings)
    {
        settings_.beginGroup(QString::fromLatin1(section));
    }
    ~SectionReader() { settings_.endGroup(); }

    // Integers are stored as 32-bit numbers; anything else keeps the default.
    bool integer(const QString &name, long long &value) const
    {
        const QVariant stored = settings_.value(name);
        bool ok = false;
        const long long number = stored.toLongLong(&ok);
        if (stored.isValid() && ok)
            value = number;
        return stored.isValid() && ok;
    }
    bool has(const QString &name) const { return settings_.contains(name); }
    // Out of range values are pulled into the range.
    int clamped(const char *name, int fallback, int low, int high) const
    {
        long long value = fallback;
        integer(QString::fromLatin1(name), value);
        return static_cast<int>(std::clamp<long long>(value, low, high));
    }
    // Out of range values fall back to the default.
    int inRange(const char *name, int fallback, int low, int high) const
    {
        long long value = fallback;
        integer(QString::fromLatin1(name), value);
        return value < low || value > high ? fallback : static_cast<int>(value);
    }

    // A hand-written text with commas reads back as a list: take it whole.
    QString text(const QString &name, int maxLength = -1) const
    {
        const QVariant stored = settings_.value(name);
        const QString value = stored.typeId() == QMetaType::QStringList ? stored.toStringList().join(QLatin1Char(','))
                                                                        : stored.toString();
        return maxLength < 0 ? value : value.left(maxLength);
    }

private:
    QSettings &settings_;
};

void readWindow(QSettings &settings, WindowSettings &window)
{
    const SectionReader section(settings, "Window");
    window.nameWidth = section.inRange("Name Width", 180, 0, 10000);
    window.addressWidth = section.inRange("Address Width", 120, 0, 10000);
    window.statusWidth = section.inRange("Status Width", 180, 0, 10000);
    window.showState = section.inRange("Show State", window.showState, 1, 3);
    window.latencyGraph = section.inRange("Latency Graph", window.latencyGraph, 0, 1);
    QRect &rect = window.normalRect;
    const int left = section.clamped("Left Position", rect.left(), -100000, 100000);
    const int top = section.clamped("Top Position", rect.top(), -100000, 100000);
    const int right = section.clamped("Right Position", rect.left() + rect.width(), -100000, 100000);
    const int bottom = section.clamped("Bottom Position", rect.top() + rect.height(), -100000, 100000);
    if (right > left && bottom > top && section.has(QStringLiteral("Left Position"))) {
        rect = QRect(left, top, right - left, bottom - top);
        window.placed = true;
    }
    // A page index outside the ten pages selects the first page.
    window.selectedTab = section.inRange("Selected Tab", 0, 0, PageCount - 1);
}

void readOptions(QSettings &settings, OptionValues &options, bool newInstall)
{
    const SectionReader section(settings, "Options");
    for (const OptionDeclaration &declared : optionTable()) {
        long long stored = 0;
        const bool found = section.integer(QString::fromLatin1(declared.key), stored);
        declared.set(options, declared.fromStored(found ? &stored : nullptr, newInstall));
    }

    WhoisOptions &whois = options.whois;
    const int serverCount = section.clamped("Server Count", 0, 0, kMaxWhoisServers);
    whois.servers.clear();
    for (int i = 1; i <= serverCount; ++i) {
        const QString server = section.text(numbered("Server %1", i)).trimmed();
        if (!server.isEmpty())
            whois.servers.append(server);
    }
    if (whois.servers.isEmpty())
        whois.servers = defaultWhoisServers();
    const QString server = section.text(QStringLiteral("Server")).trimmed();
    whois.server = server.isEmpty() ? defaultWhoisServers().first() : server;
    const QString root = section.text(QStringLiteral("Whois Root Server")).trimmed();
    whois.rootServer = root.isEmpty() ? QStringLiteral("whois.iana.org") : root;
    whois.rdapServers.clear();
    const int rdapCount = section.clamped("RDAP Server Count", 0, 0, kMaxWhoisServers);
    for (int i = 1; i <= rdapCount; ++i)
        if (const QString entry = section.text(numbered("RDAP Server %1", i)).simplified(); isRdapEntry(entry))
            whois.rdapServers.append(entry);

    // Texts longer than their fields are cut to them; an unknown protocol is TCP.
    const int serviceCount = section.clamped("Service Count", 0, 0, kMaxServices);
    QList<ServiceEntry> &services = options.services.services;
    services.clear();
    for (int i = 1; i <= serviceCount; ++i) {
        // A count larger than the entries stored loads only those that exist.
        if (!section.has(numbered("Service %1 Port", i)) && !section.has(numbered("Service %1 Protocol", i))
            && !section.has(numbered("Service %1 Description", i)))
            continue;
        ServiceEntry entry;
        entry.port = section.text(numbered("Service %1 Port", i), 7).trimmed();
        entry.protocol = section.text(numbered("Service %1 Protocol", i), 3).toUpper();
        if (entry.protocol != QLatin1String("UDP"))
            entry.protocol = QStringLiteral("TCP");
        entry.description = section.text(numbered("Service %1 Description", i), 79);
        services.append(entry);
    }
    if (services.isEmpty())
        services = defaultServices();

    // A list that does not read as ports is the default one.
    options.scanner.tcpPorts = parseScanPorts(section.text(QStringLiteral("TCP Ports"))).value_or(defaultScanPorts());
}

void readHistories(QSettings &settings, const HistoryNames &names, HistoryLists &history)
{
    for (const auto &[page, name] : names) {
        const SectionReader section(settings, name.section);
        QStringList &list = history.lists[page];
        list.clear();
        for (int i = 1; i <= kMaxHistoryEntries; ++i) {
            const QString entry = section.text(numbered(name.keyFormat, i), kMaxStoredText);
            if (entry.isEmpty())
                break;
            list.append(entry);
        }
    }
}

void write(QSettings &settings, const char *name, const QVariant &value)
{
    settings.setValue(QString::fromLatin1(name), value);
}

} // namespace

SettingsStore::SettingsStore(HistoryNames histories)
    : file_(QStringLiteral("Quorvel"), QStringLiteral("Orvane")), histories_(std::move(histories))
{
}
SettingsStore::~SettingsStore() = default;

QString SettingsStore::historySection(int page) const
{
    for (const auto &[named, name] : histories_)
        if (named == page)
            return QString::fromLatin1(name.section);
    return {};
}

QStringList SettingsStore::historySections() const
{
    QStringList sections;
    for (const auto &[page, name] : histories_)
        if (!sections.contains(QLatin1String(name.section)))
            sections.append(QString::fromLatin1(name.section));
    return sections;
}

void SettingsStore::LoadSettings(WindowSettings &window, OptionValues &options, HistoryLists &history)
{
    // A damaged file still gives what can be read from it.
    const auto settings = file_.openForLoading();
    // No file at all: a new install, which gets the newer options' defaults.
    const bool newInstall = !QFileInfo::exists(settings->fileName());
    readWindow(*settings, window);
    readOptions(*settings, options, newInstall);
    readHistories(*settings, histories_, history);
}

QString SettingsStore::fileName() const
{
    return file_.open()->fileName();
}

QString SettingsStore::SaveSettings(const WindowSettings &window, const OptionValues &options,
                                    const HistoryLists &history)
{
    file_.setAsideIfDamaged();
    const auto settings = file_.open();

    settings->beginGroup(QStringLiteral("Window"));
    const QRect &rect = window.normalRect;
    write(*settings, "Show State", window.showState);
    write(*settings, "Latency Graph", window.latencyGraph ? 1 : 0);
    write(*settings, "Left Position", rect.left());
    write(*settings, "Top Position", rect.top());
    write(*settings, "Right Position", rect.left() + rect.width());
    write(*settings, "Bottom Position", rect.top() + rect.height());
    write(*settings, "Selected Tab", window.selectedTab);
    write(*settings, "Name Width", window.nameWidth);
    write(*settings, "Address Width", window.addressWidth);
    write(*settings, "Status Width", window.statusWidth);
    settings->endGroup();

    settings->beginGroup(QStringLiteral("Options"));
    // The lists are written whole: entries past their ends go.
    static const QRegularExpression numberedEntry(
        QStringLiteral("^((RDAP )?Server \\d+|Service \\d+ (Port|Protocol|Description))$"));
    for (const QString &key : settings->childKeys())
        if (numberedEntry.match(key).hasMatch())
            settings->remove(key);
    for (const OptionDeclaration &declared : optionTable())
        write(*settings, declared.key, declared.get(options));
    write(*settings, "Server Count", options.whois.servers.size());
    for (int i = 0; i < options.whois.servers.size(); ++i)
        settings->setValue(numbered("Server %1", i + 1), options.whois.servers[i]);
    write(*settings, "Server", options.whois.server);
    write(*settings, "Whois Root Server", options.whois.rootServer);
    write(*settings, "RDAP Server Count", options.whois.rdapServers.size());
    for (int i = 0; i < options.whois.rdapServers.size(); ++i)
        settings->setValue(numbered("RDAP Server %1", i + 1), options.whois.rdapServers[i]);
    const QList<ServiceEntry> &services = options.services.services;
    write(*settings, "Service Count", services.size());
    for (int i = 0; i < services.size(); ++i) {
        settings->setValue(numbered("Service %1 Port", i + 1), services[i].port);
        settings->setValue(numbered("Service %1 Protocol", i + 1), services[i].protocol);
        settings->setValue(numbered("Service %1 Description", i + 1), services[i].description);
    }
    write(*settings, "TCP Ports", scanPortsText(options.scanner.tcpPorts));
    settings->endGroup();

    for (const auto &[page, name] : histories_) {
        settings->beginGroup(QString::fromLatin1(name.section));
        const QStringList &list = history.lists[page];
        for (int i = 0; i < list.size() && i < kMaxHistoryEntries; ++i)
            settings->setValue(numbered(name.keyFormat, i + 1), list[i].left(kMaxStoredText));
        settings->endGroup();
    }
    return file_.save(*settings);
}

void SettingsStore::deleteSections(const QStringList &sections)
{
    if (file_.damaged())
        return; // the damaged file stays as it is until the save at exit
    const auto settings = file_.open();
    for (const QString &section : sections)
        settings->remove(section);
    settings->sync();
}
