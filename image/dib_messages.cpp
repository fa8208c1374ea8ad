// Failure messages of the bitmap loader.
#include "image/dib_messages.h"

#include <sys/stat.h>

#include <cerrno>
#include <cstdio>
#include <cstring>

#include "platform/error_report.h"

namespace {

constexpr char kOpenFailurePrefix[] = "Failed to open DIB file ";
constexpr char kOpenFailureSuffix[] = ".\n";

const char* OpenFailureCause(const char* fileName, char (&reason)[kDibMessageCapacity]) {
  struct stat info {};
  if (stat(fileName, &info) != 0) {
    std::snprintf(reason, sizeof reason, "cannot be opened (%s)", std::strerror(errno));
    return reason;
  }
  if (S_ISDIR(info.st_mode)) return "is a directory, not a file";
  if (!S_ISREG(info.st_mode)) return "is not a regular file";
  if (info.st_size == 0) return "is empty";
  return "cannot be read into memory";
}

const char* ConversionFailureCause(DibStatus status) {
  switch (status) {
    case DibStatus::kUnknownFormat: return "has a kind of bitmap header this reader does not take";
    case DibStatus::kHeaderCutShort: return "is cut short inside its bitmap header";
    case DibStatus::kMasksCutShort: return "is cut short inside its colour masks";
    case DibStatus::kMaskNotContiguous: return "has a colour mask whose bits have a gap";
    case DibStatus::kColourTableCutShort: return "is cut short inside its colour table";
    case DibStatus::kPixelsBeyondFile: return "places its pixels past its own end";
    case DibStatus::kUnsupportedFormat: return "has a bit depth or compression this reader does not decode";
    case DibStatus::kUnsupportedSize: return "has a width or height this reader does not take";
    case DibStatus::kTopDownRunLength: return "holds run-length pixels stored top-down, which this reader does not decode";
    case DibStatus::kPixelsCutShort: return "is cut short: its pixels end before its last row";
    case DibStatus::kOutOfMemory: return "needs more memory than the program could get";
    default: return "was read";
  }
}

// "Failed to open DIB file <name>.\n". A name too long for the buffer is cut short so that the
// message still ends with ".\n"; a null name formats as an empty one.
void FormatDibOpenFailure(char (&text)[kDibMessageCapacity], const char* fileName) {
  if (fileName == nullptr) fileName = "";
  // Room for the name: the whole buffer less the fixed text and the terminating NUL.
  constexpr size_t kNameRoom =
      kDibMessageCapacity - (sizeof kOpenFailurePrefix - 1) - (sizeof kOpenFailureSuffix - 1) - 1;
  size_t nameLength = strnlen(fileName, kNameRoom);
  std::snprintf(text, sizeof text, "%s%.*s%s", kOpenFailurePrefix, static_cast<int>(nameLength),
                fileName, kOpenFailureSuffix);
}

}  // namespace

void ShowDibFailure(DibStatus status, const char* fileName) {
  if (IsConversionError(status)) {
    ShowErrorMessage("Image file conversion error.");
    return;
  }
  switch (status) {
    case DibStatus::kOk:
      return;
    case DibStatus::kOpenFailed: {
      char text[kDibMessageCapacity];
      FormatDibOpenFailure(text, fileName);
      ShowErrorMessage(text);
      return;
    }
    case DibStatus::kUnknownFormat:
      ShowErrorMessage("Unknown DIB file format.");
      return;
    case DibStatus::kOutOfMemory:
      ShowErrorMessage("Out of memory.");
      return;
    default:
      return;  // the conversion errors, above
  }
}

void DescribeDibFailure(char (&text)[kDibMessageCapacity], DibStatus status, const char* fileName) {
  if (fileName == nullptr) fileName = "";
  char reason[kDibMessageCapacity];
  const char* cause = status == DibStatus::kOpenFailed ? OpenFailureCause(fileName, reason) : ConversionFailureCause(status);
  // A long name is cut so that the cause, which the user acts on, always fits.
  std::snprintf(text, sizeof text, "%.150s %.100s", fileName, cause);
}
