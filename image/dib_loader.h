// Loading of a device-independent bitmap (.bmp) file into an RgbImage.
#pragma once

#include "image/dib_status.h"
#include "image/rgb_image.h"

// Returns a malloc'd image (free data, then the record), or null after showing exactly one
// error message.
RgbImage* LoadDibImage(const char* fileName);
// The same, with the outcome in *status for a caller that explains a failure further.
RgbImage* LoadDibImage(const char* fileName, DibStatus* status);
