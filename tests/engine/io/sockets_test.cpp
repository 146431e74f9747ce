/*
 * Drives datagram sockets, stream sockets and worker timers over real loopback connections.
 * Callbacks run away from the test thread, so results come back through promises, atomics or a
 * vector under a mutex, while the test blocks on a future or polls with WaitUntil. State that a
 * callback writes is declared before the listener or receiver that uses it, so that it is
 * destroyed after it. Two helpers look at the whole process: one squeezes its descriptor limit,
 * the other lists sockets that would survive an exec.
 */
#include <fcntl.h>
#include <sys/resource.h>
#include <unistd.h>

#include <array>
#include <atomic>
#include <filesystem>
#include <future>
#include <numeric>

#include "engine/io/sockets/datagram_socket.hpp"
#include "engine/io/sockets/stream_socket.hpp"
#include "engine/io/worker_timer.hpp"
#include "support/world_test.hpp"

namespace engine {
namespace {

using namespace std::chrono_literals;
using Sockets = WorldTest;

/// Lets the process open only `spare` more descriptors while it lives.
class DescriptorLimit {
 public:
  // The limit is one above the highest number that dup returned. With 0 to 9 in use and `spare` 2,
  // dup gives 10 and 11 and the limit becomes 12. `spare` must be at least 1, as an empty range
  // has no maximum.
  explicit DescriptorLimit(int spare) {
    getrlimit(RLIMIT_NOFILE, &saved_);
    // New descriptors take the lowest free numbers, so these are the only free ones below the new limit.
    std::vector<int> reserved(static_cast<size_t>(spare));
    for (int& descriptor : reserved) descriptor = dup(STDERR_FILENO);
    // Copying the saved values keeps the hard limit, so the destructor may raise the soft one
    // again without privileges.
    rlimit lowered = saved_;
    lowered.rlim_cur = static_cast<rlim_t>(std::ranges::max(reserved) + 1);
    for (const int descriptor : reserved) close(descriptor);
    // Descriptors that are already open stay usable, as the limit is only checked when a new one
    // is made.
    setrlimit(RLIMIT_NOFILE, &lowered);
  }
  ~DescriptorLimit() { setrlimit(RLIMIT_NOFILE, &saved_); }
  DescriptorLimit(const DescriptorLimit&) = delete;
  DescriptorLimit& operator=(const DescriptorLimit&) = delete;

 private:
  rlimit saved_{};
};

TEST_F(Sockets, EndpointsAreNumericOnly) {
  EXPECT_EQ(Endpoint::Parse("10.0.0.2", 3010).ToString(), "10.0.0.2:3010");
  // The brackets keep the colon before the port apart from those in the address.
  EXPECT_EQ(Endpoint::Parse("fe80::1", 3011).ToString(), "[fe80::1]:3011");
  EXPECT_THROW(Endpoint::Parse("localhost", 1), std::invalid_argument);
  // One more than a 16-bit port can hold; narrowing would turn it into 0.
  EXPECT_THROW(Endpoint::Parse("10.0.0.2", 65536), std::invalid_argument);
}

TEST_F(Sockets, ADatagramSocketChangesOwnersWithoutLosingADatagram) {
  DatagramSocket socket, sender;
  socket.Bind(Endpoint::Loopback(0));
  const auto send = [&](uint8_t byte) { sender.SendTo({&byte, 1}, Endpoint::Loopback(socket.LocalPort())); };
  // Each datagram carries a different power of two, so the sum tells which ones came.
  const auto sumInto = [](std::atomic<int>& sum) { return [&sum](auto datagram, auto) { sum += datagram[0]; }; };

  std::atomic<int> first = 0, second = 0;
  {
    const DatagramReceiver receiver(socket, 16, sumInto(first), nullptr);
    send(1);
    ASSERT_TRUE(WaitUntil([&] { return first == 1; }));
  }
  // Nobody receives at this point, but the socket is still bound, so both datagrams wait in it for
  // the next receiver.
  send(2);
  send(4);
  const DatagramReceiver receiver(socket, 16, sumInto(second), nullptr);
  send(8);
  // 14 is 2 + 4 + 8: the two that waited and the one sent afterwards.
  ASSERT_TRUE(WaitUntil([&] { return second == 14; }));
  EXPECT_EQ(first, 1);
}

/// The process's open sockets that a program that it starts would inherit.
std::vector<std::string> SocketsForChildren() {
  std::vector<std::string> inherited;
  for (const auto& entry : std::filesystem::directory_iterator("/proc/self/fd")) {
    std::error_code error;
    // If another thread closes a descriptor meanwhile, the error overload gives an empty path
    // instead of throwing, and the entry is passed over.
    const std::string target = std::filesystem::read_symlink(entry.path(), error).string();
    const int descriptor = std::stoi(entry.path().filename().string());
    if (target.starts_with("socket:") && (fcntl(descriptor, F_GETFD) & FD_CLOEXEC) == 0) inherited.push_back(target);
  }
  return inherited;
}

// Else a helper that the game started, such as a shell, keeps its connections open after it was killed.
TEST_F(Sockets, NoneIsInheritedByAProgramThatTheProcessStarts) {
  std::promise<std::shared_ptr<StreamSocket>> accepted;
  const StreamListener listener(Endpoint::Loopback(0), [&](auto socket) { accepted.set_value(socket); });
  StreamSocket client;
  client.Connect(Endpoint::Loopback(listener.LocalPort()), [](std::error_code) {});
  // Held until the check, since an accepted socket does not take over the listener's close-on-exec
  // flag and needs its own.
  const auto server = accepted.get_future().get();
  const DatagramSocket datagrams;
  EXPECT_THAT(SocketsForChildren(), testing::IsEmpty());
}

TEST_F(Sockets, SendsLargerThanTheSystemTakesAtOnceArriveWholeAndInOrder) {
  std::promise<std::shared_ptr<StreamSocket>> accepted;
  const StreamListener listener(Endpoint::Loopback(0), [&](auto socket) { accepted.set_value(socket); });
  StreamSocket client;
  EXPECT_THROW(client.Send({}, nullptr), std::system_error);
  client.Connect(Endpoint::Loopback(listener.LocalPort()), [](std::error_code) {});
  ASSERT_TRUE(WaitUntil([&] { return client.Connected(); }));

  std::vector<uint8_t> sent(12'000'001);
  // 251 is prime, so the pattern does not line up with power-of-two blocks: the byte at 4096 is
  // 80, not 0, and a lost or swapped block shows.
  for (size_t i = 0; i < sent.size(); ++i) sent[i] = static_cast<uint8_t>(i % 251);
  client.Send(std::span(sent).first(8'000'000), nullptr);
  // Closing in the last send's callback gives the reader the end of stream that ends its loop.
  client.Send(std::span(sent).subspan(8'000'000), [&](std::error_code) { client.Close(); });

  const auto server = accepted.get_future().get();
  // The spare byte leaves room after the last byte sent, so the final receive has a buffer that is
  // not empty and its 0 means the end.
  std::vector<uint8_t> received(sent.size() + 1);
  size_t total = 0;
  for (size_t count = 1; count > 0; total += count) {
    // Shared with the callback, which may still be inside set_value when the loop goes on and
    // drops its own reference.
    const auto done = std::make_shared<std::promise<size_t>>();
    server->Receive(std::span(received).subspan(total), [done](std::error_code, size_t n) { done->set_value(n); });
    count = done->get_future().get();
  }
  received.resize(total);
  EXPECT_TRUE(received == sent);
  EXPECT_EQ(client.Waiting().sends, 0u);
  EXPECT_EQ(client.Waiting().bytes, 0u);
}

TEST_F(Sockets, AListenerOutOfDescriptorsSaysSoOnceAndAcceptsAgainOnceConnectionsClose) {
  std::mutex mutex;
  std::vector<std::shared_ptr<StreamSocket>> accepted;
  const StreamListener listener(Endpoint::Loopback(0), [&](auto socket) {
    const std::scoped_lock lock(mutex);
    accepted.push_back(socket);
  });
  const auto acceptedCount = [&] {
    const std::scoped_lock lock(mutex);
    return accepted.size();
  };
  const auto connect = [&](StreamSocket& client) {
    client.Connect(Endpoint::Loopback(listener.LocalPort()), [](std::error_code) {});
  };

  // The sanitizers' check of a dynamic type needs descriptors the first time that it meets the type, so everything
  // that runs while there are none runs once before.
  {
    StreamSocket first;
    connect(first);
    ASSERT_TRUE(WaitUntil([&] { return acceptedCount() == 1; }, 10));
    EXPECT_FALSE(log.Contains("Cannot accept connections"));
    // The callback takes the same mutex, so `accepted` cannot change until this block ends.
    const std::scoped_lock lock(mutex);
    accepted.front()->Close();
    WorkerTimer retry;
    std::atomic<bool> retried = false;
    retry.Start(1ms, [&] { retried = true; });
    ASSERT_TRUE(WaitUntil([&] { return retried.load(); }));
    Log::Warning("Cannot accept connections, for a test");
    // Take also clears what it counts, so the wait for this text below is not met by the line
    // written here.
    EXPECT_EQ(log.Take("Cannot accept connections"), 1);
    accepted.clear();
  }

  std::array<StreamSocket, 4> clients;  // Their descriptors are taken before the limit.
  {
    const DescriptorLimit limit(2);
    // All four connect, as the system completes connections before they are accepted, but only two
    // can get a descriptor on the listener's side.
    for (StreamSocket& client : clients) connect(client);
    ASSERT_TRUE(WaitUntil([&] { return acceptedCount() == 2 && log.Contains("Cannot accept connections"); }, 10));
    std::this_thread::sleep_for(500ms);  // Long enough for several tries.
    EXPECT_EQ(acceptedCount(), 2);
    EXPECT_EQ(log.Take("Cannot accept connections for now, trying again: Too many open files"), 1);

    // Copied under the lock and closed outside it, so that the callback can add the next
    // connections meanwhile.
    const auto firstTwo = [&] {
      const std::scoped_lock lock(mutex);
      return accepted;
    }();
    for (const auto& connection : firstTwo) connection->Close();
    ASSERT_TRUE(WaitUntil([&] { return acceptedCount() == 4; }, 10));
    EXPECT_GE(log.Take("Accepting connections again"), 1);  // Once more if the first closes freed one at a time.
  }

  // Made after the limit is restored, since it needs one descriptor here and another when
  // accepted.
  StreamSocket late;
  connect(late);
  EXPECT_TRUE(WaitUntil([&] { return acceptedCount() == 5; }, 10));
}

TEST_F(Sockets, ATimerRepeatsOnAWorkerThreadUntilItsCallbackStopsIt) {
  WorkerTimer timer, later;
  std::atomic<int> replaced = 0, ticks = 0;
  std::atomic<bool> done = false;
  timer.Start(1h, [&] { ++replaced; });
  // Starting a timer again replaces its pending callback, so the one due in an hour must not run.
  timer.Start(0ms, 1ms, [&, mainThread = std::this_thread::get_id()] {
    EXPECT_NE(std::this_thread::get_id(), mainThread);
    if (++ticks < 3) return;
    timer.Stop();
    // Waits about twenty periods after the stop, in which a fourth tick would show.
    later.Start(20ms, [&] { done = true; });
  });
  ASSERT_TRUE(WaitUntil([&] { return done.load(); }));
  EXPECT_EQ(ticks, 3);
  EXPECT_EQ(replaced, 0);
}

}  // namespace
}  // namespace engine
