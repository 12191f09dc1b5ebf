#pragma once
// Owns one file descriptor and closes it once.
#include <unistd.h>

#include <utility>

namespace Engine::Os {

// Keeps -1 for "no descriptor": a move leaves -1 in the source and Reset leaves it here, so a
// later Reset or the destructor finds nothing to close.
class UniqueFd {
 public:
  UniqueFd() = default;
  explicit UniqueFd(int fd) : fd(fd) {}
  ~UniqueFd() { Reset(); }
  UniqueFd(UniqueFd&& other) noexcept : fd(std::exchange(other.fd, -1)) {}
  UniqueFd& operator=(UniqueFd&& other) noexcept {
    // Moving onto itself must skip Reset, which would close the descriptor being kept.
    if (this != &other) {
      Reset();
      fd = std::exchange(other.fd, -1);
    }
    return *this;
  }

  int Get() const { return fd; }
  bool IsOpen() const { return fd >= 0; }
  void Reset() {
    if (fd >= 0) ::close(fd);
    fd = -1;
  }

 private:
  int fd = -1;
};

}  // namespace Engine::Os
