/*
 * Defines the label fonts once, so that all users of the header share them.
 */
#include "resources/FontConstant.h"

namespace FontConstant {

const char* const DEFAULT = "ArialMT";
const char* const DEFAULT_BOLD = "Arial-BoldMT";
const char* const DOM_BOLD = "font/DomBold BT.ttf";
const char* const SERPENTINE = "font/SerpentineDBol.ttf";

}  // namespace FontConstant
