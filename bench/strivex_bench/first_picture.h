// The first picture of a fresh process: `strivex-render --frames 1` beside the least any program
// can do for one (a bare offscreen context, one clear, one read-back), each started as its own
// process and timed from start to exit, in alternation.
#pragma once

#include <cstddef>

struct FirstPictureFigures {
  double render = 0.0;  // median milliseconds of strivex-render --frames 1
  double bare = 0.0;    // median milliseconds of strivex-bare-picture
  int pairs = 0;
};

// Runs both programs from `programDirectory` (one untimed run of each first, so that both find the
// driver's shader cache and the files in memory), then `pairs` timed pairs; the scene comes from
// `sceneDirectory`, the frame goes to a temporary directory removed afterwards. False with the
// reason in `error` when a program cannot be started or does not exit with status 0.
bool TimeFirstPictures(const char* programDirectory, const char* sceneDirectory, int width, int height, int pairs,
                       FirstPictureFigures* figures, char* error, size_t errorSize);
