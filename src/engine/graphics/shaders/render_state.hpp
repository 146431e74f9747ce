#pragma once

#include "engine/core/types/enum.hpp"

namespace engine {

enum class BlendFactor {
  Zero,
  One,
  SrcColor,
  OneMinusSrcColor,
  DstColor,
  OneMinusDstColor,
  SrcAlpha,
  OneMinusSrcAlpha,
  DstAlpha,
  OneMinusDstAlpha
};
ENGINE_ENUM(BlendFactor, Zero, One, SrcColor, OneMinusSrcColor, DstColor, OneMinusDstColor, SrcAlpha, OneMinusSrcAlpha,
            DstAlpha, OneMinusDstAlpha)

enum class Comparison { Never, Less, Equal, LessEqual, Greater, NotEqual, GreaterEqual, Always };
ENGINE_ENUM(Comparison, Never, Less, Equal, LessEqual, Greater, NotEqual, GreaterEqual, Always)

/// Which faces are left out. A face is a front face when its corners run clockwise.
enum class CullMode { Off, Front, Back };
ENGINE_ENUM(CullMode, Off, Front, Back)

enum class StencilOp { Keep, Zero, Replace, Increment, Decrement, Invert };
ENGINE_ENUM(StencilOp, Keep, Zero, Replace, Increment, Decrement, Invert)

struct BlendState {
  BlendFactor source = BlendFactor::One;
  BlendFactor destination = BlendFactor::Zero;
  BlendFactor sourceAlpha = BlendFactor::One;
  BlendFactor destinationAlpha = BlendFactor::Zero;

  bool operator==(const BlendState&) const = default;
};

struct StencilState {
  int reference = 0;
  Comparison test = Comparison::Always;
  StencilOp pass = StencilOp::Keep;
  StencilOp fail = StencilOp::Keep;
  StencilOp depthFail = StencilOp::Keep;

  bool operator==(const StencilState&) const = default;
};

/// How a pass's fragments reach the target.
struct RenderState {
  BlendState blend;
  Comparison depthTest = Comparison::LessEqual;
  bool depthWrite = true;
  bool colorWrite = true;
  CullMode cull = CullMode::Back;
  float offsetFactor = 0;
  float offsetUnits = 0;
  StencilState stencil;

  bool operator==(const RenderState&) const = default;
};

/// Draws are ordered by queue: up to `kLastOpaque` before the sky, the rest after it.
struct RenderQueue {
  static constexpr int kBackground = 1000;
  static constexpr int kGeometry = 2000;
  static constexpr int kAlphaTest = 2450;
  static constexpr int kLastOpaque = 2500;
  static constexpr int kTransparent = 3000;
  static constexpr int kOverlay = 4000;
  static constexpr int kLast = 5000;
};

}  // namespace engine
