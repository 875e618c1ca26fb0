#pragma once
// What the fuzz targets share: the Qt application their drawing needs, a reader that takes choices
// and the parts of a multi-file input from the fuzzer's bytes, and a scratch folder for readers that
// take a path.
#include <QString>

#include <cstddef>
#include <cstdint>
#include <span>
#include <string_view>

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv);
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size);

namespace zeph::fuzz {

// Separates the files of an input that holds several (two channels of a record, the channels of a
// study): readable in a seed, and rarely made by chance.
inline constexpr std::string_view kPartMark = "|ZEPH|";

class FuzzInput {
 public:
  FuzzInput(const std::uint8_t* data, std::size_t size) : bytes_(data, size) {}

  // The next byte; 0 once the input is used up.
  std::uint8_t byte();
  // One of `count` choices (count > 0).
  int pick(int count) { return byte() % count; }
  bool flag() { return (byte() & 1) != 0; }
  // The bytes up to the next part mark (which is passed over), or the rest of the input.
  std::span<const std::uint8_t> part();
  std::span<const std::uint8_t> rest();

 private:
  std::span<const std::uint8_t> bytes_;
};

// A folder of this process, made at the first call and removed when the process ends.
QString ScratchFolder();
// Writes the bytes as the whole file (made or replaced); false when it cannot be written.
bool WriteScratchFile(const QString& path, std::span<const std::uint8_t> bytes);

}  // namespace zeph::fuzz
