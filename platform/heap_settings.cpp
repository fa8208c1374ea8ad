#include "platform/heap_settings.h"

#include <malloc.h>

namespace {

// Far above what a frame allocates, so that nothing a frame frees is ever returned to the kernel.
constexpr int HeldBytes = 256 << 20;

}  // namespace

// Why: the GL driver allocates its per-frame buffers and frees them again every frame. By default
// the C library gives a large freed block (or the freed top of the heap) back to the kernel, so the
// next frame takes hundreds of page faults to get the same memory again, up to a fifth of the
// frame's time. With both thresholds raised the memory stays mapped and is reused; the process's
// resident size settles at its largest frame. Under AddressSanitizer mallopt is intercepted and
// does nothing (it returns 0): the sanitizer's allocator keeps freed memory in its own quarantine.
bool KeepFreedHeapMemory() {
  const bool trim = mallopt(M_TRIM_THRESHOLD, HeldBytes) == 1;
  const bool mmap = mallopt(M_MMAP_THRESHOLD, HeldBytes) == 1;
  return trim && mmap;
}
