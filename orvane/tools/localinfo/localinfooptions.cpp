#include "optiontable.h"

// LocalInfo has no options of its own.
std::vector<OptionDeclaration> optionsOfLocalInfo()
{
    return {};
}
