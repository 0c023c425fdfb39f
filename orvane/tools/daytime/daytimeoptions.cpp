#include "optiontable.h"

// Daytime has no options of its own.
std::vector<OptionDeclaration> optionsOfDaytime()
{
    return {};
}
