#include "platform/core/WholeFile.h"

#include "platform/core/LargePages.h"

#include <cerrno>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace zeph::platform {

namespace {

// read(2), retried when a signal interrupts it.
ssize_t readRetrying(int fd, void* into, std::size_t size) {
  ssize_t got;
  do got = ::read(fd, into, size);
  while (got < 0 && errno == EINTR);
  return got;
}

// Fills `bytes` from the descriptor: first up to its present size in as few reads as the system
// allows, then whatever the file has grown by.
bool readAll(int fd, std::vector<std::uint8_t>& bytes) {
  std::size_t filled = 0;
  while (filled < bytes.size()) {
    const ssize_t got = readRetrying(fd, bytes.data() + filled, bytes.size() - filled);
    if (got < 0) return false;
    if (got == 0) {  // the file became shorter
      bytes.resize(filled);
      return true;
    }
    filled += static_cast<std::size_t>(got);
  }
  std::uint8_t more[1 << 16];
  for (;;) {
    const ssize_t got = readRetrying(fd, more, sizeof more);
    if (got < 0) return false;
    if (got == 0) return true;
    bytes.insert(bytes.end(), more, more + got);
  }
}

}  // namespace

std::optional<std::vector<std::uint8_t>> readWholeFile(const std::string& path, int* error) {
  const auto failed = [error](int reason) -> std::optional<std::vector<std::uint8_t>> {
    if (error) *error = reason;
    return std::nullopt;
  };
  int fd;
  do fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
  while (fd < 0 && errno == EINTR);
  if (fd < 0) return failed(errno);
  std::vector<std::uint8_t> bytes;
  struct stat st {};
  if (::fstat(fd, &st) == 0 && S_ISREG(st.st_mode) && st.st_size > 0) {
    const auto size = static_cast<std::size_t>(st.st_size);
    bytes.reserve(size);
    AdviseLargePages(bytes.data(), size);
    bytes.resize(size);
  }
  const bool ok = readAll(fd, bytes);
  const int readError = errno;  // before close() may change it
  ::close(fd);
  if (!ok) return failed(readError);
  return bytes;
}

}  // namespace zeph::platform
