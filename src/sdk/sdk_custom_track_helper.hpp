/*
 * Names the start-up and update milestones and their results, and offers one call that reports
 * them.
 */
#pragma once

#include <string_view>

namespace quillmoor {

/// Tells the platform SDK about the milestones of start-up and update.
class SDKCustomTrackHelper {
 public:
  static constexpr std::string_view SDK_FUNC_KEY = "sdkCustomTrack";

  // The numbers go out as they are: FAILED is 1 and PASS is 2, unlike SDKConstants, where 1 means
  // cancel. Reordering the entries changes what the SDK receives.
  enum class ActionResult {
    SUCCESS,
    FAILED,
    PASS,  ///< The step was skipped.
  };

  struct Action {
    static constexpr std::string_view INIT_GAME = "initGame";
    static constexpr std::string_view INIT_GAME_RESULT = "initGameResult";
    static constexpr std::string_view LAUNCH_GAME = "launchGame";
    static constexpr std::string_view UNCOMPRESS = "uncompress";
    static constexpr std::string_view UNCOMPRESS_RESULT = "uncompressResult";
    static constexpr std::string_view UPDATE_ASSETS = "updateAssets";
    static constexpr std::string_view UPDATE_ASSETS_RESULT = "updateAssetsResult";
  };

  // With the default result the report carries only the action.
  static void Track(std::string_view actionName, ActionResult result = ActionResult::SUCCESS);
};

}  // namespace quillmoor
