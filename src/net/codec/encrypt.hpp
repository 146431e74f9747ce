#pragma once

#include <array>
#include <memory>
#include <optional>
#include <string>

#include "net/buffers/bytes.hpp"

namespace quillmoor::wire {

/// The cipher of a connection, as the scripts name it.
struct CipherSettings {
  std::string encryptKeys;                      ///< Raw bytes.
  std::optional<std::string> encryptType = "";  ///< "rc4", or empty for none. No name at all is an error.
};

/// A cipher for message bodies. Any thread may use one. A result is pooled, or the input itself.
class EncryptInterface {
 public:
  virtual ~EncryptInterface() = default;
  virtual Bytes encodeMessage(const Bytes& input) const = 0;
  virtual Bytes decodeMessage(const Bytes& input) const = 0;
};

class NoEncrypt final : public EncryptInterface {
 public:
  NoEncrypt();
  Bytes encodeMessage(const Bytes& input) const override { return input; }
  Bytes decodeMessage(const Bytes& input) const override { return input; }
};

/// RC4 whose keystream starts over for every message, as the servers' does. It hides traffic from a casual look and
/// no more.
class Rc4Encrypt final : public EncryptInterface {
 public:
  /// Throws `std::out_of_range` for an empty key.
  explicit Rc4Encrypt(ByteView key) : sandBox_(genarateSandBox(key)) {}
  Bytes encodeMessage(const Bytes& input) const override { return genarateData(sandBox_, input); }
  Bytes decodeMessage(const Bytes& input) const override { return genarateData(sandBox_, input); }

 private:
  static constexpr size_t keyBufferSize = 256;
  using SandBox = std::array<uint8_t, keyBufferSize>;

  static SandBox genarateSandBox(ByteView key);
  static Bytes genarateData(SandBox state, ByteView input);

  const SandBox sandBox_;
};

/// The cipher that the settings select.
class Encrypt {
 public:
  /// Throws `ProtocolError` for a name that it does not know.
  explicit Encrypt(const CipherSettings& settings);

  Bytes encodeMessage(const Bytes& input) const { return encryptMethod_->encodeMessage(input); }
  Bytes decodeMessage(const Bytes& input) const { return encryptMethod_->decodeMessage(input); }

 private:
  std::unique_ptr<EncryptInterface> encryptMethod_;
};

}  // namespace quillmoor::wire
