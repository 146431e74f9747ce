/*
 * Picks the body cipher by its name and carries out RC4. The key is expanded once into a
 * permutation of 256 bytes, and each message is XORed with a keystream drawn from its own copy of
 * that permutation, so one routine both enciphers and deciphers.
 */
#include "net/codec/encrypt.hpp"

#include <numeric>

#include "engine/core/log.hpp"
#include "net/buffers/memory_pool.hpp"
#include "net/protocol_error.hpp"

namespace quillmoor::wire {

NoEncrypt::NoEncrypt() { Log::Info("[Wire] encryption is disabled"); }

Rc4Encrypt::SandBox Rc4Encrypt::genarateSandBox(ByteView key) {
  if (key.empty()) throw std::out_of_range("The rc4 key is empty");

  SandBox state;
  std::iota(state.begin(), state.end(), uint8_t{0});
  uint8_t j = 0;
  // A uint8_t i would never reach 256 and the loop would not end; j, in contrast, has to wrap.
  for (size_t i = 0; i < state.size(); ++i) {
    j += state[i] + key[i % key.size()];
    std::swap(state[i], state[j]);
  }
  return state;
}

Bytes Rc4Encrypt::genarateData(SandBox state, ByteView input) {
  Bytes output = MemoryPool::Instance().Copy(input);
  uint8_t i = 0;
  uint8_t j = 0;
  for (uint8_t& byte : output.Span()) {
    j += state[++i];
    std::swap(state[i], state[j]);
    // The sum can exceed 255 and must wrap to stay an index: 200 + 100 picks state[44].
    byte ^= state[static_cast<uint8_t>(state[i] + state[j])];
  }
  return output;
}

Encrypt::Encrypt(const CipherSettings& settings) {
  if (settings.encryptType == "rc4") {
    encryptMethod_ = std::make_unique<Rc4Encrypt>(AsBytes(settings.encryptKeys));
  } else if (settings.encryptType == "") {
    encryptMethod_ = std::make_unique<NoEncrypt>();
  } else {
    throw ProtocolError("undef encrypt method: " + settings.encryptType.value_or(""));
  }
}

}  // namespace quillmoor::wire
