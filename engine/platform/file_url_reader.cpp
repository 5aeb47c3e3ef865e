/*
 * Turns a file address into a local path and reads that file whole into memory, within a byte
 * limit. The address is split first and percent-decoded last, then the type and size are checked
 * on the opened descriptor before reading starts. A failure at any step returns a NetworkError
 * with its reason and no partial body.
 */
#include "engine/platform/file_url_reader.h"

#include <fcntl.h>
#include <fmt/format.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cctype>
#include <cerrno>
#include <cstdint>
#include <optional>
#include <string>
#include <system_error>

#include "engine/platform/url.h"

namespace engine {
namespace {

HttpResult Failure(std::string error) {
  HttpResult result;
  result.status = HttpResult::Status::NetworkError;
  result.error = std::move(error);
  return result;
}

std::string ErrnoText(int error) {
  return std::generic_category().message(error);
}

// Returns -1 for anything but a hex digit; 'b' and 'B' both give 11.
int HexValue(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  const int lower = std::tolower(static_cast<unsigned char>(c));
  return lower >= 'a' && lower <= 'f' ? lower - 'a' + 10 : -1;
}

// Empty when an escape is broken or decodes to NUL (which would cut the path short).
std::optional<std::string> PercentDecode(std::string_view text) {
  std::string out;
  out.reserve(text.size());
  for (std::size_t i = 0; i < text.size(); ++i) {
    if (text[i] != '%') {
      out += text[i];
      continue;
    }
    // Both digits must exist: in "a%2" the sign is at 1, and 1 + 2 reaches the size 3, so it is
    // refused.
    if (i + 2 >= text.size()) return std::nullopt;
    const int high = HexValue(text[i + 1]);
    const int low = HexValue(text[i + 2]);
    if (high < 0 || low < 0 || (high == 0 && low == 0)) return std::nullopt;
    // For "%41" this is 4 * 16 + 1 = 65, the letter A.
    out += static_cast<char>(high * 16 + low);
    i += 2;
  }
  return out;
}

// The local path a file address names, or an error text.
std::optional<std::string> LocalPath(std::string_view url, std::string& error) {
  std::string_view rest = url.substr(UrlScheme(url).size() + 1);
  // Cut before decoding, so an escaped "%3F" stays a question mark in the file name instead of
  // starting a query.
  rest = rest.substr(0, rest.find_first_of("?#"));
  if (rest.starts_with("//")) {
    rest.remove_prefix(2);
    const std::size_t slash = rest.find('/');
    std::string host(rest.substr(0, slash));
    for (char& c : host) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    if (!host.empty() && host != "localhost") {
      error = fmt::format("file address names another host '{}'", host);
      return std::nullopt;
    }
    // "//localhost/tmp/a" leaves "/tmp/a". With no slash after the host nothing is left, and the
    // absolute-path test below refuses it.
    rest = slash == std::string_view::npos ? std::string_view() : rest.substr(slash);
  }
  if (!rest.starts_with("/")) {
    error = "file address has no absolute path";
    return std::nullopt;
  }
  std::optional<std::string> path = PercentDecode(rest);
  if (!path) error = "file address has a broken percent-escape";
  return path;
}

// Closes the descriptor on every way out.
class FileDescriptor {
 public:
  explicit FileDescriptor(int fd) : fd_(fd) {}
  ~FileDescriptor() {
    if (fd_ >= 0) ::close(fd_);
  }
  FileDescriptor(const FileDescriptor&) = delete;
  FileDescriptor& operator=(const FileDescriptor&) = delete;
  int get() const { return fd_; }

 private:
  int fd_;
};

}  // namespace

HttpResult ReadFileUrl(std::string_view url, std::size_t maxBytes) {
  if (UrlScheme(url) != "file") return Failure("not a file address");
  std::string error;
  const std::optional<std::string> path = LocalPath(url, error);
  if (!path) return Failure(error);

  // Non-blocking so that a FIFO in place of the file cannot stall the worker on open.
  const FileDescriptor file(::open(path->c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK | O_NOCTTY));
  if (file.get() < 0) return Failure(fmt::format("cannot read {}: {}", *path, ErrnoText(errno)));
  struct stat info {};
  // Asks the open descriptor, not the path, so the checks apply to the very file that is read even
  // if the path is replaced meanwhile.
  if (::fstat(file.get(), &info) != 0) {
    return Failure(fmt::format("cannot read {}: {}", *path, ErrnoText(errno)));
  }
  // Devices and pipes can be endless; only a regular file has a size to trust.
  if (!S_ISREG(info.st_mode))
    return Failure(fmt::format("cannot read {}: not a regular file", *path));
  // Refuses a large file before memory is reserved for it.
  if (static_cast<std::uintmax_t>(info.st_size) > maxBytes) {
    return Failure(fmt::format("cannot read {}: larger than {} bytes", *path, maxBytes));
  }

  HttpResult result;
  result.status = HttpResult::Status::Success;
  result.body.reserve(static_cast<std::size_t>(info.st_size));
  char buffer[64 * 1024];
  // One read may return less than the buffer holds, so only 0 means the end. The body never
  // exceeds maxBytes, so the room left cannot wrap: with a limit of 10 and 8 bytes held, 3 more
  // are refused.
  for (;;) {
    const ssize_t got = ::read(file.get(), buffer, sizeof buffer);
    if (got == 0) break;
    if (got < 0) {
      if (errno == EINTR) continue;
      return Failure(fmt::format("cannot read {}: {}", *path, ErrnoText(errno)));
    }
    // The file may grow while it is read.
    if (static_cast<std::size_t>(got) > maxBytes - result.body.size()) {
      return Failure(fmt::format("cannot read {}: larger than {} bytes", *path, maxBytes));
    }
    result.body.append(buffer, static_cast<std::size_t>(got));
  }
  return result;
}

}  // namespace engine
