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

OptionDeclaration OptionDeclaration::later() const
{
    OptionDeclaration declared = *this;
    declared.addedLater = true;
    return declared;
}

OptionDeclaration OptionDeclaration::unclamped() const
{
    OptionDeclaration declared = *this;
    declared.clamped = false;
    return declared;
}

OptionDeclaration OptionDeclaration::shown(OptionsPage where, const char *inGroup, const char *withLabel) const
{
    OptionDeclaration declared = *this;
    declared.page = where;
    declared.group = inGroup;
    declared.label = withLabel;
    return declared;
}

OptionDeclaration OptionDeclaration::as(OptionControl how) const
{
    OptionDeclaration declared = *this;
    declared.control = how;
    return declared;
}

OptionDeclaration OptionDeclaration::in(const char *unitText) const
{
    OptionDeclaration declared = *this;
    declared.unit = unitText;
    return declared;
}

OptionDeclaration OptionDeclaration::tip(const char *text) const
{
    OptionDeclaration declared = *this;
    declared.tooltip = text;
    return declared;
}

OptionDeclaration OptionDeclaration::among(std::vector<OptionChoice> named) const
{
    OptionDeclaration declared = as(OptionControl::Choice);
    declared.choices = std::move(named);
    return declared;
}

OptionDeclaration OptionDeclaration::onlyWhile(const char *checkKey, bool checked) const
{
    OptionDeclaration declared = *this;
    declared.enabledBy = checkKey;
    declared.enabledWhen = checked;
    return declared;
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

const OptionDeclaration &option(const char *key)
{
    for (const OptionDeclaration &declared : optionTable())
        if (std::strcmp(declared.key, key) == 0)
            return declared;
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
