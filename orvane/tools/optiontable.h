#pragma once

#include "tooloptions.h"

#include <type_traits>
#include <vector>

// How the options sheet shows an option.
enum class OptionControl {
    Number, // a field with its range, and up and down arrows
    Field,  // a field with its range, no arrows
    Check,  // a box: 0 or 1
    Choice, // a list of named values
};

struct OptionChoice {
    const char *text;
    int value; // as stored
};

// One single-valued option, declared once in its tool's folder: where it is
// stored, its range, its defaults and how the options sheet shows it. The
// settings store, the options sheet and their tests read this table; the lists
// (whois servers, services, ports) are kept apart.
struct OptionDeclaration {
    const char *key = nullptr; // value name in the settings' "Options" section
    int minimum = 0;
    int maximum = 0;
    // What a settings file without the key means: the behaviour of the
    // version that wrote it.
    int absent = 0;
    int useDefault = 0;
    // An option added after the first release: a new install (no settings
    // file at all) starts with its "Use Default" value, not with absent.
    bool addedLater = false;
    // A stored value out of range is pulled into it, or (false) means absent.
    bool clamped = true;
    int (*get)(const OptionValues &values) = nullptr;
    void (*set)(OptionValues &values, int value) = nullptr;

    // Where the options sheet shows it: the page, the group box, the label
    // with its access key, the unit after a number and the tooltip.
    OptionsPage page = PingTracePosition;
    const char *group = nullptr;
    const char *label = nullptr;
    OptionControl control = OptionControl::Number;
    const char *unit = nullptr;
    const char *tooltip = nullptr;
    std::vector<OptionChoice> choices = {};
    // A Check option's key: this one is enabled only while that box is as
    // enabledWhen says.
    const char *enabledBy = nullptr;
    bool enabledWhen = true;

    // The value a stored entry stands for (nullptr: none stored).
    int fromStored(const long long *stored, bool newInstall) const;

    // Declaring, a step at a time.
    OptionDeclaration later() const;
    OptionDeclaration unclamped() const;
    OptionDeclaration shown(OptionsPage where, const char *inGroup, const char *withLabel) const;
    OptionDeclaration as(OptionControl how) const;
    OptionDeclaration in(const char *unitText) const;
    OptionDeclaration tip(const char *text) const;
    OptionDeclaration among(std::vector<OptionChoice> named) const;
    OptionDeclaration onlyWhile(const char *checkKey, bool checked = true) const;
};

// The option held in values.*Group.*Member, with its range and its value for
// a file without it and for "Use Default".
template <auto Group, auto Member>
OptionDeclaration declareOption(const char *key, int minimum, int maximum, int absent, int useDefault)
{
    OptionDeclaration declared;
    declared.key = key;
    declared.minimum = minimum;
    declared.maximum = maximum;
    declared.absent = absent;
    declared.useDefault = useDefault;
    declared.get = [](const OptionValues &values) { return static_cast<int>((values.*Group).*Member); };
    declared.set = [](OptionValues &values, int value) {
        auto &held = (values.*Group).*Member;
        using Held = std::remove_reference_t<decltype(held)>;
        if constexpr (std::is_arithmetic_v<Held>)
            held = static_cast<Held>(value);
        else
            held = static_cast<typename Held::value_type>(value);
    };
    return declared;
}

// Every tool's options, in tab order and in each tool's order.
const std::vector<OptionDeclaration> &optionTable();
// The option stored under key, or null.
const OptionDeclaration *findOption(const char *key);
// The option stored under key; every key asked for is declared.
const OptionDeclaration &option(const char *key);
// The options the sheet's page shows, in order.
std::vector<const OptionDeclaration *> optionsOnPage(OptionsPage page);
