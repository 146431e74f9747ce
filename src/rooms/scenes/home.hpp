#pragma once

#include <optional>
#include <string>

#include "engine/scene/transform.hpp"
#include "foundation/prelude.hpp"

namespace engine {
class ScrollBar;
}

namespace quillmoor {

class Character;

/// Where one of the hub's inhabitants stands. Its children "LookPos" and "CharacterRoot" place the camera and the
/// model.
class HomeNpcCharacter : public Component {
 public:
  void Created() override;

  /// Without a state name the character keeps its own first state, and gets no head label.
  void LoadCharacter(Ref<SceneObject> headCtrl, const std::string& prefabName, const std::string& stateName);
  void UpdateCharacter(std::string_view stateName, Ref<SceneObject> headCtrl);
  void BindHeadInfo(Ref<SceneObject> headCtrl) const;
  void ChangeNpcCharacterState(std::string_view stateName) const;
  Ref<Transform> GetLookPos() const { return lookPos_; }

  int npcID = 0;

 private:
  Ref<Transform> lookPos_;
  Ref<Transform> characterRoot_;
  Ref<Character> character_;
};

/// The town between battles. Two scroll bars steer its camera, except while that visits an inhabitant.
class Home : public Component {
 public:
  using Action = Delegate<void()>;

  static inline Ref<Home> current;

  void Created() override;
  void FirstTick() override;
  void Tick() override { UpdateCamera(); }
  void LateTick() override;
  void Destroyed() override;

  void InitHome(Ref<SceneObject> scrHBar, Ref<SceneObject> scrVBar);
  void UpdateCamera();

  void FocusNpc(int npcID, Action callback);
  /// Without a `lookPos` the camera stands back from the target. Ignored during a return.
  void StartMoveCamera(Ref<Transform> lookPos, const Transform& target);
  /// Returns the camera to where it was before the last visit, and to the bars. Always false.
  bool Detect(bool focusedOnly, Action callback);
  void Execute();
  Vector3 SmoothMove(Vector3 src, Vector3 target, std::optional<float> time);

  void LoadNpcCharacter(int npcID, Ref<SceneObject> headCtrl, const std::string& prefabName,
                        const std::string& stateName) const;
  void UpdateNpcCharacter(int npcID, Ref<SceneObject> headCtrl, std::string_view stateName) const;
  Ref<HomeNpcCharacter> GetNpc(int npcID) const;
  /// Of the first touch; zero without one.
  static Vector3 GetClickedScreenPos();

  Ref<Transform> edgeTopLeft;  ///< With the next, the ground that the camera may scroll over.
  Ref<Transform> edgeBottomRight;
  Ref<SceneObject> mCamPos;  ///< The camera's home.
  bool detacted = false;     ///< The camera is on its way back.

 private:
  void CalcCameraArea();
  void PlaceCameraByBars(float height);
  void FinishMove();

  Ref<ScrollBar> scrollHBar_;
  Ref<ScrollBar> scrollVBar_;
  Vector3 camTopLeft_;
  Vector3 camBottomRight_;
  float camRangeH_ = 0.0f;
  float camRangeV_ = 0.0f;
  float curH_ = 0.555f;
  float curV_ = 0.78f;
  std::vector<Ref<HomeNpcCharacter>> npcCharacters_;

  Ref<Camera> mCam_;
  Vector3 cameraVelocity_;
  Vector3 mtpos_;   ///< Where the running move ends.
  Vector3 oldPos_;  ///< Before the last visit; zero for none.
  bool mStart_ = false;
  bool canMoveCamera_ = true;
  Action onFocus_;
  Action onDeteted_;
};

/// A marker for the scripts.
class HomeTrap : public Component {
 public:
  int trapID = 0;
};

}  // namespace quillmoor
