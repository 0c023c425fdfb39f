#include "optiontable.h"

// Services has no options of its own.
std::vector<OptionDeclaration> optionsOfServices()
{
    return {};
}
