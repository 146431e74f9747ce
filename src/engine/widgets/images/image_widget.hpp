#pragma once

#include "engine/widgets/base/widget.hpp"

namespace engine {

enum class ImageType { Simple, Sliced, Tiled, Filled };
ENGINE_ENUM(ImageType, Simple, Sliced, Tiled, Filled)

/// Base of the widgets that show one picture.
class ImageWidget : public Widget {
 public:
  ImageType GetImageType() const { return type_; }
  void SetImageType(ImageType type);

  // These three matter to the type `Filled` only.
  float GetFillAmount() const { return fillAmount_; }
  void SetFillAmount(float amount);
  FillDirection GetFillDirection() const { return fillDirection_; }
  void SetFillDirection(FillDirection direction);
  bool IsFillInverted() const { return invertFill_; }
  void SetFillInverted(bool inverted);

  /// Takes the picture's own size.
  virtual void FitToImage() = 0;

 protected:
  void AddImage(Quads& quads, const ImageSource& source) const;

 private:
  ENGINE_DESCRIBED(ImageWidget);

  ImageType type_ = ImageType::Simple;
  FillDirection fillDirection_ = FillDirection::Radial;
  float fillAmount_ = 1;
  bool invertFill_ = false;
};

}  // namespace engine
