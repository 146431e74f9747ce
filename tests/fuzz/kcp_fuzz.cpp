// Whatever arrives, KCP must not crash, send above its MTU or deliver more than it was given.

#include <cstdlib>

#include "engine/io/sockets/kcp.hpp"

/// The input is a series of datagrams, each behind one byte of length and one of elapsed time.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  constexpr size_t kMtu = 64;
  engine::Kcp kcp(123, {.mtu = kMtu, .sendWindow = 4, .receiveWindow = 4, .stampOffset = 0},
                  [](std::span<const uint8_t> datagram) {
                    if (datagram.size() > kMtu) std::abort();
                  });

  uint32_t now = 0xFFFFF000;
  size_t delivered = 0;
  for (std::span input(data, size); input.size() >= 2;) {
    const auto datagram = input.subspan(2, std::min<size_t>(input[0], input.size() - 2));
    now += uint32_t{input[1]} * input[1];
    kcp.Input(datagram, now);
    if (kcp.Send(datagram)) kcp.Update(now);

    // Reading only now and then lets the window fill.
    while (const auto messageSize = now % 2 ? kcp.PeekSize() : std::nullopt) {
      std::vector<uint8_t> message(*messageSize);
      if (kcp.Receive(message) != messageSize || (delivered += *messageSize) > size) std::abort();
    }
    input = input.subspan(2 + datagram.size());
  }
  return 0;
}
