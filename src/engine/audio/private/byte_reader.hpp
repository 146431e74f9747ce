#pragma once

#include <bit>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string_view>

namespace engine::audio {

static_assert(std::endian::native == std::endian::little, "Sound files and banks are little-endian.");

/// Reads a sound file front to back. Reading past the end gives zeros and marks the reader as overrun.
class ByteReader {
 public:
  explicit ByteReader(std::string_view bytes) : rest_(bytes) {}

  std::size_t remaining() const { return rest_.size(); }
  bool overrun() const { return overrun_; }

  std::string_view Bytes(std::size_t count) {
    if (count > rest_.size()) {
      overrun_ = true;
      rest_ = {};
      return {};
    }
    const auto taken = rest_.substr(0, count);
    rest_.remove_prefix(count);
    return taken;
  }

  template <class T>
  T Read() {
    T value{};
    if (const auto bytes = Bytes(sizeof(T)); !bytes.empty()) std::memcpy(&value, bytes.data(), sizeof(T));
    return value;
  }

 private:
  std::string_view rest_;
  bool overrun_ = false;
};

}  // namespace engine::audio
