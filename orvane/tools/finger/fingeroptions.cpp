#include "optiontable.h"

// Finger has no options of its own.
std::vector<OptionDeclaration> optionsOfFinger()
{
    return {};
}
