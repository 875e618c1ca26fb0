#pragma once
// File permissions that hold for root too: while the object lives, the calling thread has no
// capability to read, write or search files regardless of their permissions (CAP_DAC_OVERRIDE,
// CAP_DAC_READ_SEARCH), so that a folder or file made unreadable with chmod is unreadable to the test.
// A process without those capabilities needs nothing dropped.
#include <QString>

#include <array>
#include <cstdint>

namespace zeph::test {

class WithoutFileRights {
 public:
  WithoutFileRights();
  ~WithoutFileRights();
  WithoutFileRights(const WithoutFileRights&) = delete;
  WithoutFileRights& operator=(const WithoutFileRights&) = delete;

  // False (with skipReason()) when the capabilities could not be dropped.
  bool active() const { return active_; }
  QString skipReason() const { return skipReason_; }

 private:
  bool active_ = false;
  bool dropped_ = false;
  QString skipReason_;
  std::array<std::uint32_t, 6> saved_{};  // effective, permitted, inheritable of the two capability words
};

}  // namespace zeph::test
