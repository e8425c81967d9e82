/*
 * Hashes bytes as they are fed in, counts them, and writes both down as a stamp; it also checks
 * whether a text has the form of such a hash.
 */
#include "core/run/file_stamp.h"

#define XXH_STATIC_LINKING_ONLY  // the state's size, to keep it in the hasher
#include <xxhash.h>

namespace zelmar {

struct StampHasher::State {
  XXH3_state_t xxh;
};

StampHasher::StampHasher() : state_(std::make_unique<State>()) { XXH3_128bits_reset(&state_->xxh); }

StampHasher::~StampHasher() = default;

void StampHasher::add(std::string_view bytes) {
  XXH3_128bits_update(&state_->xxh, bytes.data(), bytes.size());
  size_ += bytes.size();
}

// Taking the digest leaves the state as it was, so bytes may still be added and a later stamp
// covers them all.
FileStamp StampHasher::stamp() const {
  XXH128_canonical_t canonical;
  // The canonical form has a fixed byte order, so the text does not depend on the machine.
  XXH128_canonicalFromHash(&canonical, XXH3_128bits_digest(&state_->xxh));
  static constexpr char kDigits[] = "0123456789abcdef";
  FileStamp s{.size = size_, .hash = {}};
  for (const unsigned char byte : canonical.digest) {
    // High half first: 0xa7 gives "a7".
    s.hash += kDigits[byte >> 4];
    s.hash += kDigits[byte & 15];
  }
  return s;
}

FileStamp stamp_of(std::string_view bytes) {
  StampHasher hasher;
  hasher.add(bytes);
  return hasher.stamp();
}

bool is_stamp_hash(std::string_view text) {
  if (text.size() != 2 * sizeof(XXH128_canonical_t)) return false;
  for (const char c : text)
    if (!((c >= '0' && c <= '9') || (c >= 'a' && c <= 'f'))) return false;
  return true;
}

}  // namespace zelmar
