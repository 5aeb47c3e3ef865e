// Fuzzes the remote config document as a server sends it and as the data directory keeps it
// between launches: whatever the bytes, reading them neither crashes nor hangs, and a refused
// document always says why.
#include <stdlib.h>

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <string>
#include <string_view>

#include "engine/core/log.h"
#include "sdk/firebase/remote_config.h"

namespace {

// A data directory of its own for the run, removed when the run ends.
class ScratchFolder {
 public:
  ScratchFolder() {
    std::string pattern = (std::filesystem::temp_directory_path() / "archery-fuzz-XXXXXX").string();
    if (mkdtemp(pattern.data()) != nullptr) path_ = pattern;
  }
  ~ScratchFolder() {
    std::error_code error;
    if (!path_.empty()) std::filesystem::remove_all(path_, error);
  }
  const std::filesystem::path& path() const { return path_; }

 private:
  std::filesystem::path path_;
};

const ScratchFolder& Scratch() {
  static const ScratchFolder folder;
  return folder;
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  engine::Log::SetConsoleEnabled(false);
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using sdk::firebase::RemoteConfig;
  const std::string_view bytes(reinterpret_cast<const char*>(data), size);

  std::string why;
  if (!RemoteConfig::ReadDocument(bytes, why) && why.empty()) __builtin_trap();

  // The same bytes as the file of values an earlier launch activated.
  const std::filesystem::path& dir = Scratch().path();
  if (dir.empty()) return 0;
  {
    std::ofstream file(dir / RemoteConfig::kFileName, std::ios::binary | std::ios::trunc);
    file.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
  }
  const RemoteConfig restored(sdk::firebase::RemoteConfigOptions{dir, "", 0});
  for (const std::string& key : restored.Keys()) (void)restored.GetValue(key).StringValue();
  return 0;
}
