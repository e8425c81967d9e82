// The output folder's manifest reader on any bytes: it says Read or Damaged, never more, and a
// manifest it reads is written and read again as the same manifest.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "core/run/folder_manifest.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  const zelmar::ManifestRead read = zelmar::decode_manifest(text);
  if (read.state == zelmar::ManifestRead::State::Damaged) {
    if (read.fault.empty()) std::abort();
    return 0;
  }
  if (read.state != zelmar::ManifestRead::State::Read) std::abort();
  for (const auto& f : read.manifest.files)
    if (!zelmar::writer_of(f.name)) std::abort();
  const zelmar::ManifestRead again = zelmar::decode_manifest(zelmar::encode_manifest(read.manifest));
  if (again.state != zelmar::ManifestRead::State::Read || !(again.manifest == read.manifest)) std::abort();
  return 0;
}
