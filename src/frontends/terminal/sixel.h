#pragma once
// The graphics screen as a sixel picture, for terminals that draw them: the
// real 640x350 pixels in the current palette instead of cells.
#include <string>
#include <string_view>

#include "platform/display.h"

namespace rw {

// Appends the shown graphics page as one sixel picture (DCS ... ST), drawn
// from the cursor.
void encodeSixel(const Display& d, std::string& out);

// Whether a Primary Device Attributes reply (ESC [ ? 6x ; ... c) lists
// sixel graphics (attribute 4).
bool attributesListSixel(std::string_view reply);

} // namespace rw
