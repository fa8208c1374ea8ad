// How the C library's allocator treats freed memory, set once at the start of every program that
// draws (the viewers and the headless tools).
#pragma once

// Keeps freed heap memory in the process instead of handing it back to the kernel. Returns true
// when the C library took the setting, false where another allocator serves the process (the
// sanitized build's), which keeps its own ways.
bool KeepFreedHeapMemory();
