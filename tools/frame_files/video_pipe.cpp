/*
 * Writes frames to a video by driving an ffmpeg child process, and checks beforehand that ffmpeg
 * is on PATH and that the target name and directory are usable. Open forks ffmpeg with a pipe on
 * its standard input. Write pushes each frame's raw RGB bytes into that pipe. Close ends the input
 * and reaps the child. The calls go Open, then Write once per frame, then Close. The child pid and
 * the pipe's write end are the state they share. The destructor runs Close only while a child is
 * still recorded.
 */
#include "tools/frame_files/video_pipe.h"

#include <signal.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cctype>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <string>

// Splits PATH on ':' and tests each entry + "/" + program. Because the loop runs while begin <=
// size, an entry left empty by a trailing colon is still visited: "/usr/bin:" tries
// "/usr/bin/ffmpeg" and then "./ffmpeg". An unset PATH gives false.
bool FindOnPath(const char* program) {
  const char* path = std::getenv("PATH");
  if (path == nullptr) return false;
  const std::string directories = path;
  size_t begin = 0;
  while (begin <= directories.size()) {
    size_t end = directories.find(':', begin);
    if (end == std::string::npos) end = directories.size();
    // An empty entry means the working directory, as for the shell.
    const std::string directory = end > begin ? directories.substr(begin, end - begin) : ".";
    const std::string candidate = directory + "/" + program;
    struct stat status {};
    // The candidate must be a regular file and executable by this user; access alone would also
    // accept a searchable directory.
    if (stat(candidate.c_str(), &status) == 0 && S_ISREG(status.st_mode) && access(candidate.c_str(), X_OK) == 0) {
      return true;
    }
    // After the last entry end equals size, so begin becomes size + 1 and the loop stops.
    begin = end + 1;
  }
  return false;
}

namespace {

// The extensions for which ffmpeg picks a container that takes this video (each tried through
// Open's own arguments); .mpg is not one of them, its codec refuses 15 frames a second.
constexpr const char* kVideoExtensions[] = {".mp4", ".m4v", ".mkv", ".mov", ".webm", ".avi", ".gif", ".webp",
                                            ".apng", ".ogv", ".flv", ".ts", ".wmv", ".nut", ".y4m"};

// The comparison ignores case, so ".MP4" matches ".mp4". A name with no dot has an empty extension
// and matches nothing.
bool NamesVideoContainer(const std::string& extension) {
  std::string lower = extension;
  for (char& c : lower) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  for (const char* known : kVideoExtensions) {
    if (lower == known) return true;
  }
  return false;
}

}  // namespace

bool CheckVideoTarget(const char* path, char* error, size_t errorSize) {
  const std::filesystem::path target = path;
  // For "walk.mp4" the extension is ".mp4". For "walk" it is empty and is rejected here, before
  // any directory check.
  if (!NamesVideoContainer(target.extension().string())) {
    std::snprintf(error, errorSize,
                  "--video %.120s: the name does not end in a video extension; end it in .mp4 (or .mkv, .webm, "
                  ".mov, .avi, .gif, .webp)", target.filename().c_str());
    return false;
  }
  // The parent directory must exist, be a directory, and allow both writing and searching, which
  // ffmpeg needs to create the file there.
  const std::string directory = target.parent_path().string();
  struct stat status {};
  int problem = 0;
  // A stat failure keeps its errno (for example ENOENT), and a plain file reports ENOTDIR, so the
  // message gives the exact reason.
  if (stat(directory.c_str(), &status) != 0) problem = errno;
  else if (!S_ISDIR(status.st_mode)) problem = ENOTDIR;
  else if (access(directory.c_str(), W_OK | X_OK) != 0) problem = errno;
  if (problem != 0) {
    std::snprintf(error, errorSize, "--video %.100s: cannot write into %.100s (%s); name a file in a directory that exists",
                  target.filename().c_str(), directory.c_str(), std::strerror(problem));
    return false;
  }
  return true;
}

// The destructor only reaps a child that Open started and Close has not yet reaped. Its error text
// is thrown away.
VideoPipe::~VideoPipe() {
  char ignored[256];
  if (child > 0) Close(ignored, sizeof ignored);
}

// The input is raw rgb24 at width x height, read from "-". The rate is an exact fraction: stepMs
// 40 gives "1000/40", which is 25 frames a second, and stepMs 0 gives 15. The pad filter rounds
// odd sides up, so 641x480 becomes 642x480. -y overwrites an existing file.
bool VideoPipe::Open(const char* path, int width, int height, uint32_t stepMs, char* error, size_t errorSize) {
  char size[32], rate[32];
  std::snprintf(size, sizeof size, "%dx%d", width, height);
  if (stepMs > 0) std::snprintf(rate, sizeof rate, "1000/%u", stepMs);
  else std::snprintf(rate, sizeof rate, "15");
  const char* argv[] = {"ffmpeg", "-hide_banner", "-loglevel", "error", "-nostats", "-y",
                        "-f", "rawvideo", "-pix_fmt", "rgb24", "-video_size", size, "-framerate", rate, "-i", "-",
                        "-vf", "pad=ceil(iw/2)*2:ceil(ih/2)*2", "-pix_fmt", "yuv420p", path, nullptr};
  int ends[2];
  if (pipe(ends) != 0) {
    std::snprintf(error, errorSize, "cannot start ffmpeg: %s", std::strerror(errno));
    return false;
  }
  // Every stdio buffer is flushed before the fork, so nothing pending is copied into the child's
  // buffers.
  std::fflush(nullptr);
  child = fork();
  // In the child, the read end becomes standard input and both original ends are closed. ffmpeg
  // then sees end of file once the parent closes its write end; a copy of the write end held by
  // the child would keep the pipe open.
  if (child == 0) {
    dup2(ends[0], STDIN_FILENO);
    close(ends[0]);
    close(ends[1]);
    execvp("ffmpeg", const_cast<char* const*>(argv));
    // This is reached only when execvp fails. Close then reports exit status 127.
    std::fprintf(stderr, "cannot run ffmpeg: %s\n", std::strerror(errno));
    _exit(127);
  }
  // The parent keeps only the write end. Once ffmpeg exits, no reader is left and writes fail
  // instead of blocking.
  close(ends[0]);
  if (child < 0) {
    close(ends[1]);
    std::snprintf(error, errorSize, "cannot start ffmpeg: %s", std::strerror(errno));
    return false;
  }
  // When ffmpeg ends early, a write is to fail with EPIPE rather than end this program.
  signal(SIGPIPE, SIG_IGN);
  input = ends[1];
  return true;
}

// The loop is needed because write may take fewer bytes than asked. EINTR is retried, and a return
// of 0 is reported as EIO. The frame must hold width * height * 3 bytes, matching the size passed
// to Open.
bool VideoPipe::Write(const FrameImage& image, char* error, size_t errorSize) {
  const unsigned char* bytes = image.rgb.data();
  size_t left = image.rgb.size();
  while (left > 0) {
    const ssize_t sent = write(input, bytes, left);
    if (sent < 0 && errno == EINTR) continue;
    if (sent <= 0) {
      std::snprintf(error, errorSize, "ffmpeg stopped taking frames (%s)", std::strerror(sent < 0 ? errno : EIO));
      return false;
    }
    bytes += sent;
    left -= static_cast<size_t>(sent);
  }
  return true;
}

// Closing the input gives ffmpeg end of file so it can finish the container. child is reset to -1
// so the destructor does not wait a second time.
bool VideoPipe::Close(char* error, size_t errorSize) {
  if (input >= 0) close(input);
  input = -1;
  int raw = 0;
  pid_t waited = 0;
  while ((waited = waitpid(child, &raw, 0)) < 0 && errno == EINTR) {
  }
  child = -1;
  // Success means only a normal exit with status 0. Any other outcome fills error with one of
  // three reasons.
  if (waited > 0 && WIFEXITED(raw) && WEXITSTATUS(raw) == 0) return true;
  if (waited > 0 && WIFEXITED(raw)) {
    std::snprintf(error, errorSize, "ffmpeg failed with exit status %d (its own message is above)", WEXITSTATUS(raw));
  } else if (waited > 0) {
    std::snprintf(error, errorSize, "ffmpeg was ended by signal %d", WTERMSIG(raw));
  } else {
    // waitpid itself failed, and errno still holds its reason.
    std::snprintf(error, errorSize, "cannot wait for ffmpeg: %s", std::strerror(errno));
  }
  return false;
}
