#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

namespace zelmar {

/// What a run wrote into a file: the size and the XXH3-128 hash of its bytes, to tell later
/// whether the file is still as the run left it.
struct FileStamp {
  std::uint64_t size = 0;
  std::string hash;  // 32 lowercase hexadecimal digits

  bool operator==(const FileStamp&) const = default;
};

/// The stamp of bytes that come piece by piece, as a file is written.
class StampHasher {
 public:
  StampHasher();
  ~StampHasher();
  StampHasher(const StampHasher&) = delete;
  StampHasher& operator=(const StampHasher&) = delete;

  void add(std::string_view bytes);
  FileStamp stamp() const;

 private:
  struct State;
  std::unique_ptr<State> state_;
  std::uint64_t size_ = 0;
};

FileStamp stamp_of(std::string_view bytes);

/// Whether a text is a stamp's hash as stamps write it.
bool is_stamp_hash(std::string_view text);

}  // namespace zelmar
