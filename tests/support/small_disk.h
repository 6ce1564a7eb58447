#pragma once
// A small file system of its own for tests of a full or read-only disk: a tmpfs mounted on a
// folder, where the process may mount one (root, as in CI). Elsewhere nothing is mounted,
// mounted() is false, and tests fall back to the settings store's write-failure hook or to
// folder permissions.

#include <fcntl.h>
#include <sys/mount.h>
#include <unistd.h>

#include <filesystem>
#include <string>
#include <vector>

namespace gd::test {

class SmallDisk {
 public:
  /// Mounts a tmpfs of `bytes` on `dir` (made if missing).
  SmallDisk(const std::string& dir, size_t bytes) : dir_(dir) {
    std::error_code ec;
    std::filesystem::create_directories(dir_, ec);
    const std::string size = "size=" + std::to_string(bytes);
    mounted_ = geteuid() == 0 && ::mount("tmpfs", dir_.c_str(), "tmpfs", 0, size.c_str()) == 0;
  }
  ~SmallDisk() {
    if (mounted_) ::umount2(dir_.c_str(), MNT_DETACH);
  }
  SmallDisk(const SmallDisk&) = delete;
  SmallDisk& operator=(const SmallDisk&) = delete;

  bool mounted() const { return mounted_; }
  const std::string& dir() const { return dir_; }

  /// Writes a filler file until not one more byte fits. True when the disk is full.
  bool fill() {
    if (!mounted_) return false;
    int fd = ::open((dir_ + "/filler").c_str(), O_WRONLY | O_CREAT | O_APPEND, 0644);
    if (fd < 0) return false;
    std::vector<char> block(4096, 'f');
    for (size_t n = block.size(); n > 0; n /= 2) {
      while (::write(fd, block.data(), n) == static_cast<ssize_t>(n)) {
      }
    }
    ::close(fd);
    return ::access((dir_ + "/filler").c_str(), F_OK) == 0;
  }
  /// Removes the filler: the disk has room again.
  void unfill() { ::unlink((dir_ + "/filler").c_str()); }
  /// Remounts the disk read-only (the files stay). True when it worked.
  bool makeReadOnly() {
    return mounted_ && ::mount("tmpfs", dir_.c_str(), "tmpfs", MS_REMOUNT | MS_RDONLY, nullptr) == 0;
  }

 private:
  std::string dir_;
  bool mounted_ = false;
};

}  // namespace gd::test
