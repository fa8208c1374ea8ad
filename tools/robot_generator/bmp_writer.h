// A small BMP writer for the generated textures, in the encodings the viewer's loader reads:
// 24- and 32-bit true colour, 8- and 4-bit palette, 8-bit run-length, and the old 12-byte core
// header with an 8-bit palette. Rows are stored bottom-up and padded to four bytes. Bit-field
// and 16-bit files are not written.
#pragma once

#include "tools/robot_generator/picture.h"

namespace robogen {

enum class BmpEncoding { Rgb24, Rgb32, Palette8, Palette8Rle, Palette4, CorePalette8 };

// Writes the picture to path in that encoding; false when it cannot be written that way (empty
// picture, no palette for a palette encoding, more than 16 colours for the 4-bit one) or the file
// cannot be written.
bool WriteBmpFile(const char* path, const Picture& picture, BmpEncoding encoding);

}  // namespace robogen
