#include "optiontable.h"

#include "toolpage.h"

#include <QtGlobal>

#include <algorithm>
#include <cstring>

// Each tool's folder declares its options.
#define ORVANE_DECLARE_OPTIONS(name) std::vector<OptionDeclaration> optionsOf##name();
ORVANE_TOOLS(ORVANE_DECLARE_OPTIONS)
#undef ORVANE_DECLARE_OPTIONS

int OptionDeclaration::fromStored(const long long *stored, bool newInstall) const
{
    const int fallback = newInstall && addedLater ? useDefault : absent;
    if (!stored)
        return fallback;
    if (clamped)
        return static_cast<int>(std::clamp<long long>(*stored, minimum, maximum));
    return *stored < minimum || *stored > maximum ? fallback : static_cast<int>(*stored);
}

namespace {

// A copy of declared with one field changed: each declaring step is one.
template <typename Field, typename Value>
OptionDeclaration changed(const OptionDeclaration &declared, Field OptionDeclaration::*field, Value value)
{
    OptionDeclaration copy = declared;
    copy.*field = std::move(value);
    return copy;
}

} // namespace

OptionDeclaration OptionDeclaration::later() const
{
    return changed(*this, &OptionDeclaration::addedLater, true);
}

OptionDeclaration OptionDeclaration::unclamped() const
{
    return changed(*this, &OptionDeclaration::clamped, false);
}

OptionDeclaration OptionDeclaration::shown(OptionsPage where, const char *inGroup, const char *withLabel) const
{
    return changed(changed(changed(*this, &OptionDeclaration::page, where), &OptionDeclaration::group, inGroup),
                   &OptionDeclaration::label, withLabel);
}

OptionDeclaration OptionDeclaration::as(OptionControl how) const
{
    return changed(*this, &OptionDeclaration::control, how);
}

OptionDeclaration OptionDeclaration::in(const char *unitText) const
{
    return changed(*this, &OptionDeclaration::unit, unitText);
}

OptionDeclaration OptionDeclaration::tip(const char *text) const
{
    return changed(*this, &OptionDeclaration::tooltip, text);
}

OptionDeclaration OptionDeclaration::among(std::vector<OptionChoice> named) const
{
    return changed(as(OptionControl::Choice), &OptionDeclaration::choices, std::move(named));
}

OptionDeclaration OptionDeclaration::onlyWhile(const char *checkKey, bool checked) const
{
    return changed(changed(*this, &OptionDeclaration::enabledBy, checkKey), &OptionDeclaration::enabledWhen, checked);
}

const std::vector<OptionDeclaration> &optionTable()
{
    static const std::vector<OptionDeclaration> table = [] {
        std::vector<OptionDeclaration> all;
#define ORVANE_COLLECT_OPTIONS(name)                                                                                   \
    for (OptionDeclaration & declared : optionsOf##name())                                                             \
        all.push_back(std::move(declared));
        ORVANE_TOOLS(ORVANE_COLLECT_OPTIONS)
#undef ORVANE_COLLECT_OPTIONS
        return all;
    }();
    return table;
}

const OptionDeclaration *findOption(const char *key)
{
    for (const OptionDeclaration &declared : optionTable())
        if (std::strcmp(declared.key, key) == 0)
            return &declared;
    return nullptr;
}

const OptionDeclaration &option(const char *key)
{
    if (const OptionDeclaration *declared = findOption(key))
        return *declared;
    qFatal("No option is stored as \"%s\"", key);
}

std::vector<const OptionDeclaration *> optionsOnPage(OptionsPage page)
{
    std::vector<const OptionDeclaration *> shown;
    for (const OptionDeclaration &declared : optionTable())
        if (declared.page == page && declared.label)
            shown.push_back(&declared);
    return shown;
}
