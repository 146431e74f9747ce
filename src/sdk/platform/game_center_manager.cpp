/*
 * Passes sign-in, scores and achievements on to the game center service, which is fetched anew for
 * each call rather than kept. Authenticate stores the script's callback, and the answer comes back
 * through HandleAuthenticated, which logs the user, starts the achievement loads on success and
 * then calls the script. Reporting and showing go through SignedInService, which gives them no
 * service until the player is signed in. What the service answers to a report or a load is only
 * logged.
 */
#include "sdk/platform/game_center_manager.hpp"

#include "engine/core/log.hpp"
#include "engine/core/types/describe.hpp"

namespace quillmoor {
namespace {

// Gives a default user when there is no service, so that callers can read its fields without a
// check.
LocalUser CurrentUser() {
  const auto service = GameCenterService::Get();
  return service ? service->GetLocalUser() : LocalUser{};
}

/// Null unless the player is signed in.
std::shared_ptr<GameCenterService> SignedInService() {
  return CurrentUser().authenticated ? GameCenterService::Get() : nullptr;
}

void HandleAchievementsLoaded(const std::vector<std::string>& achievements) {
  Log::Info("*** HandleAchievementsLoaded");
  for (const std::string& achievement : achievements) Log::Info("*   achievement = {0}", achievement);
}

void HandleAchievementDescriptionsLoaded(const std::vector<std::string>& descriptions) {
  Log::Info("*** HandleAchievementDescriptionsLoaded");
  for (const std::string& description : descriptions) Log::Info("*   achievementDescription = {0}", description);
}

void HandleProgressReported(bool success) { Log::Info("*** 成就进度上传: success = {0}", success); }

}  // namespace

ENGINE_TYPE(GameCenterManager, Manager) {}

void GameCenterManager::Authenticate(AuthCallback authCallback) {
  authCallback_ = std::move(authCallback);
  const auto service = GameCenterService::Get();
  // Without a service the failure is delivered at once, so the callback runs before Authenticate
  // returns.
  if (!service) return HandleAuthenticated(false);
  service->Authenticate(Delegate<void(bool)>(this, &GameCenterManager::HandleAuthenticated));
}

void GameCenterManager::HandleAuthenticated(bool success) {
  const LocalUser user = CurrentUser();
  Log::Info("*** HandleAuthenticated: success = {0}", success);
  Log::Info("UserName:{0}\nUser ID:{1} \nIsUnderage: {2}", user.userName, user.id, user.underage);

  if (const auto service = GameCenterService::Get(); service && success) {
    service->LoadAchievements(&HandleAchievementsLoaded);
    service->LoadAchievementDescriptions(&HandleAchievementDescriptionsLoaded);
  }
  // A copy is called, so that a callback which calls Authenticate again, and thereby replaces
  // authCallback_, does not destroy the delegate that is still running.
  if (const AuthCallback callback = authCallback_) callback(success, user);
}

void GameCenterManager::ReportProgress(const std::string& achievementId, double progress) {
  if (const auto service = SignedInService()) service->ReportProgress(achievementId, progress, &HandleProgressReported);
}

void GameCenterManager::ReportScore(const std::string& leaderboardId, std::int64_t score) {
  if (const auto service = SignedInService()) {
    service->ReportScore(leaderboardId, score, Delegate<void(bool)>(this, &GameCenterManager::HandleScoreReported));
  }
}

void GameCenterManager::ShowAchievements() {
  if (const auto service = SignedInService()) service->ShowAchievements();
}

void GameCenterManager::ShowLeaderboard() {
  if (const auto service = SignedInService()) service->ShowLeaderboard();
}

void GameCenterManager::HandleScoreReported(bool success) { Log::Info("*** 排名积分上传: success = {0}", success); }

void GameCenterManager::HandleFriendsLoaded(bool success) {
  Log::Info("*** HandleFriendsLoaded: success = {0}", success);
  // The answer itself carries no names, so they are read from the local user.
  for (const std::string& name : CurrentUser().friends) Log::Info("*   friend = {0}", name);
}

}  // namespace quillmoor
