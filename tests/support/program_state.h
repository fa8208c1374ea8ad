// The program's global state a test changes, put back when the test ends: the view and the toolkit
// calls as they were, the real clock, empty part and model tables, and no texture taken as bound.
#pragma once

#include "model/model_library.h"
#include "motion/part_table.h"
#include "platform/clock.h"
#include "platform/toolkit.h"
#include "platform/view_state.h"
#include "render/texture_set.h"

struct ProgramStateScope {
  ViewState view = viewState;
  ToolkitCalls calls = toolkit;
  ~ProgramStateScope() {
    SetClockSource(nullptr);
    viewState = view;
    toolkit = calls;
    partTable.Clear();
    modelLibrary.Clear();
    lastBoundSlot = -1;
  }
};
