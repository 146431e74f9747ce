#include "engine/io/worker_timer.hpp"

#include <algorithm>
#include <boost/asio/steady_timer.hpp>
#include <mutex>
#include <utility>

#include "engine/io/private/io_thread.hpp"

namespace engine {

struct WorkerTimer::State : std::enable_shared_from_this<State> {
  using Clock = std::chrono::steady_clock;

  struct Job {
    std::function<void()> callback;
    Duration period;
  };

  void Set(std::shared_ptr<const Job> next, Duration delay) {
    // Far enough for any caller, and near enough that the clock's nanoseconds cannot overflow.
    constexpr Duration kLongestDelay = std::chrono::years(100);

    const std::scoped_lock lock(mutex);
    job.swap(next);  // The old job's captures die with the parameter, after the lock is released.
    ++generation;
    timer.cancel();
    if (job) WaitUntil(Clock::now() + std::clamp(delay, Duration::zero(), kLongestDelay));
  }

  void WaitUntil(Clock::time_point due) {
    timer.expires_at(due);
    timer.async_wait([self = shared_from_this(), armed = generation](const boost::system::error_code& error) {
      if (error) return;
      if (const auto dueJob = self->TakeDueJob(armed)) dueJob->callback();
    });
  }

  std::shared_ptr<const Job> TakeDueJob(uint64_t armed) {
    const std::scoped_lock lock(mutex);
    if (armed != generation) return nullptr;
    if (job->period <= Duration::zero()) return std::exchange(job, nullptr);

    const auto next = timer.expiry() + job->period;
    WaitUntil(next > Clock::now() ? next : Clock::now() + job->period);
    return job;
  }

  std::mutex mutex;
  boost::asio::steady_timer timer{io::TimerContext()};
  std::shared_ptr<const Job> job;
  uint64_t generation = 0;  ///< Tells a wait that expired just before it was replaced from the current one.
};

WorkerTimer::WorkerTimer() : state_(std::make_shared<State>()) {}

WorkerTimer::~WorkerTimer() { Stop(); }

void WorkerTimer::Start(Duration delay, std::function<void()> callback) {
  Start(delay, Duration::zero(), std::move(callback));
}

void WorkerTimer::Start(Duration delay, Duration period, std::function<void()> callback) {
  // The callback may destroy this timer before the call returns.
  const auto state = state_;
  state->Set(std::make_shared<State::Job>(State::Job{std::move(callback), period}), delay);
}

void WorkerTimer::Stop() { state_->Set(nullptr, Duration::zero()); }

}  // namespace engine
