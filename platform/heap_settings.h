// How the C library's allocator treats the heap, set once at the start of every program that draws
// (the viewers and the headless tools), before start-up allocates.
#pragma once

// Keeps freed heap memory in the process instead of handing it back to the kernel, and grows the
// heap once by a stretch that the kernel is asked to back with large pages. Returns true when the
// C library took the setting, false where another allocator serves the process (the sanitized
// build's), which keeps its own ways and gets nothing else.
bool KeepFreedHeapMemory();
