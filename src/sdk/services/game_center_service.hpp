#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "sdk/services/service_slot.hpp"

namespace quillmoor {

/// The player, as the game center knows them.
struct LocalUser {
  bool authenticated = false;
  std::string userName;
  std::string id;
  bool underage = false;
  std::vector<std::string> friends;
};

/// The achievements and leaderboards of iOS. Answers come on the main thread.
class GameCenterService : public ServiceSlot<GameCenterService> {
 public:
  using Done = std::function<void(bool success)>;
  /// Receives each entry as text.
  using Loaded = std::function<void(const std::vector<std::string>& entries)>;

  virtual ~GameCenterService() = default;

  virtual LocalUser GetLocalUser() = 0;
  virtual void Authenticate(Done done) = 0;

  virtual void LoadAchievements(Loaded loaded) = 0;
  virtual void LoadAchievementDescriptions(Loaded loaded) = 0;
  virtual void ReportProgress(const std::string& achievementId, double progress, Done done) = 0;
  virtual void ReportScore(const std::string& leaderboardId, std::int64_t score, Done done) = 0;

  virtual void ShowAchievements() = 0;
  virtual void ShowLeaderboard() = 0;
};

}  // namespace quillmoor
