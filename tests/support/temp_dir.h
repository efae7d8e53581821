// Test support: a directory of its own under the system's temporary
// directory, so that tests running side by side never share files.
#ifndef SSTRXK_TESTS_SUPPORT_TEMP_DIR_H_
#define SSTRXK_TESTS_SUPPORT_TEMP_DIR_H_

#include <filesystem>
#include <random>
#include <string>
#include <system_error>

// Creates "<temp>/<prefix><random number>", a name no other test holds, and
// returns it.
inline std::filesystem::path CreateUniqueTempDir(const std::string& prefix) {
  std::random_device random;
  for (;;) {
    std::filesystem::path path = std::filesystem::temp_directory_path() / (prefix + std::to_string(random()));
    if (std::filesystem::create_directory(path)) return path;
  }
}

// Such a directory for the lifetime of the object, removed with everything
// in it when the object goes.
class ScopedTempDir {
 public:
  explicit ScopedTempDir(const std::string& prefix) : path_(CreateUniqueTempDir(prefix)) {}
  ~ScopedTempDir() {
    std::error_code ec;
    std::filesystem::remove_all(path_, ec);
  }
  ScopedTempDir(const ScopedTempDir&) = delete;
  ScopedTempDir& operator=(const ScopedTempDir&) = delete;

  const std::filesystem::path& path() const { return path_; }

 private:
  std::filesystem::path path_;
};

#endif  // SSTRXK_TESTS_SUPPORT_TEMP_DIR_H_
