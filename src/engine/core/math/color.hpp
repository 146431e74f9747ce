#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "engine/core/math/vector.hpp"

namespace engine {

/// Channels run from 0 to 1 but are not clamped. The default colour is opaque black.
struct Color {
  float r = 0.0f;
  float g = 0.0f;
  float b = 0.0f;
  float a = 1.0f;

  static const Color clear, black, white, gray, red, green, blue, yellow, cyan, magenta;

  static constexpr Color FromVector(Vector4 v) { return {v.x, v.y, v.z, v.w}; }
  /// Hue, saturation and value each in [0, 1].
  static Color FromHsv(float hue, float saturation, float value);
  /// Reads RGB, RGBA, RRGGBB or RRGGBBAA, with or without a leading '#'.
  static std::optional<Color> FromHex(std::string_view text);

  constexpr Vector4 ToVector() const { return {r, g, b, a}; }
  /// RRGGBB or RRGGBBAA, in capitals.
  std::string ToHex(bool withAlpha = false) const;
  constexpr Color WithAlpha(float alpha) const { return {r, g, b, alpha}; }
  constexpr float Grayscale() const { return 0.299f * r + 0.587f * g + 0.114f * b; }

  friend constexpr Color operator+(Color x, Color y) { return FromVector(x.ToVector() + y.ToVector()); }
  friend constexpr Color operator-(Color x, Color y) { return FromVector(x.ToVector() - y.ToVector()); }
  friend constexpr Color operator*(Color x, Color y) { return FromVector(Scale(x.ToVector(), y.ToVector())); }
  friend constexpr Color operator*(Color c, float s) { return FromVector(c.ToVector() * s); }
  friend constexpr Color operator*(float s, Color c) { return c * s; }
  friend constexpr Color operator/(Color c, float s) { return FromVector(c.ToVector() / s); }
  friend constexpr bool operator==(Color x, Color y) { return x.ToVector() == y.ToVector(); }
  constexpr Color& operator+=(Color c) { return *this = *this + c; }
  constexpr Color& operator*=(Color c) { return *this = *this * c; }
  constexpr Color& operator*=(float s) { return *this = *this * s; }
};

inline constexpr Color Color::clear{0, 0, 0, 0};
inline constexpr Color Color::black{0, 0, 0};
inline constexpr Color Color::white{1, 1, 1};
inline constexpr Color Color::gray{0.5f, 0.5f, 0.5f};
inline constexpr Color Color::red{1, 0, 0};
inline constexpr Color Color::green{0, 1, 0};
inline constexpr Color Color::blue{0, 0, 1};
inline constexpr Color Color::yellow{1, 1, 0};
inline constexpr Color Color::cyan{0, 1, 1};
inline constexpr Color Color::magenta{1, 0, 1};

constexpr Color LerpUnclamped(Color from, Color to, float t) { return from + (to - from) * t; }
constexpr Color Lerp(Color from, Color to, float t) { return LerpUnclamped(from, to, Math::Clamp01(t)); }

/// A colour of one byte for each channel, as pixels and vertices hold it.
struct Color32 {
  std::uint8_t r = 0;
  std::uint8_t g = 0;
  std::uint8_t b = 0;
  std::uint8_t a = 255;

  /// Clamps and rounds.
  static Color32 From(Color color);
  constexpr Color ToColor() const { return {r / 255.0f, g / 255.0f, b / 255.0f, a / 255.0f}; }

  bool operator==(const Color32&) const = default;
};

}  // namespace engine
