// The loader's failure messages, shown through the platform's error report (one line per failure).
#pragma once

#include <cstddef>

#include "image/dib_status.h"

constexpr size_t kDibMessageCapacity = 256;

// Shows the one message that belongs to a failed status; kOk shows nothing.
void ShowDibFailure(DibStatus status, const char* fileName);

// What is wrong with the file, in words that follow its name ("is empty", "is cut short inside its
// colour table"), for a caller that tells the user more than the fixed message does. An open
// failure is told apart by looking at the file again (empty, a directory, or the system's reason).
void DescribeDibFailure(char (&text)[kDibMessageCapacity], DibStatus status, const char* fileName);
