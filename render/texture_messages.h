// What the user is told, beside the bitmap loader's own fixed messages, when textures do not load:
// the file and what is wrong with it, or that the whole texture directory is absent. A slot whose
// file is merely missing stays silent, as before; a run whose textures all load prints nothing.
#pragma once

#include "image/dib_status.h"

// One line on standard error naming a texture file the loader refused, why, and what to do.
void ReportUnloadedTexture(const char* fileName, DibStatus status);

// One line on standard error when none of the texture files can be opened (no tex/ directory, or
// one without any of them), naming where they were looked for. Silent when any of them opens.
void ReportMissingTextures();
