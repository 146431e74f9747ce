#pragma once

#include <cstdint>
#include <string>

#include "framework/registry/base.hpp"
#include "sdk/services/game_center_service.hpp"

namespace quillmoor {

/// Lets the scripts use the game center of iOS. Until the player is signed in, everything but `Authenticate` is
/// silently ignored; without the service, signing in fails.
class GameCenterManager : public Manager {
 public:
  using AuthCallback = Delegate<void(bool success, const LocalUser& localUser)>;

  /// The callback is kept, in place of any earlier one, and hears of every answer to the sign-in.
  void Authenticate(AuthCallback authCallback);

  void ReportProgress(const std::string& achievementId, double progress);
  void ReportScore(const std::string& leaderboardId, std::int64_t score);
  void ShowAchievements();
  void ShowLeaderboard();

  void HandleScoreReported(bool success);
  void HandleFriendsLoaded(bool success);

 private:
  void HandleAuthenticated(bool success);

  AuthCallback authCallback_;
};

}  // namespace quillmoor
