#include "net/main_thread_owned.hpp"

#include <thread>

#include "support/world_test.hpp"

namespace quillmoor {
namespace {

using MainThreadOwnedTest = WorldTest;

TEST_F(MainThreadOwnedTest, WhatANetworkThreadDropsLastLivesUntilTheMainThreadsQueueRuns) {
  auto handler = std::make_shared<int>();
  const std::weak_ptr<int> watched = handler;
  auto owned = MainThreadOwned(std::move(handler));

  std::thread([&owned] { owned.reset(); }).join();
  EXPECT_FALSE(watched.expired());
  DispatcherEx::ProcessQueue();
  EXPECT_TRUE(watched.expired());
}

}  // namespace
}  // namespace quillmoor
