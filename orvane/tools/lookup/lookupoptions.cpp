#include "optiontable.h"

// Lookup has no options of its own.
std::vector<OptionDeclaration> optionsOfLookup()
{
    return {};
}
