/*
 * Converts colours between float channels and HSV, hex text and bytes. Writing hex goes through
 * `Color32` and so clamps and rounds, while reading fills the float channels directly.
 */
#include "engine/core/math/color.hpp"

#include <algorithm>
#include <charconv>

namespace engine {

Color Color::FromHsv(float hue, float saturation, float value) {
  // The channels share one wave over six sectors, each shifted. At hue 0 with full saturation and
  // value, red sits at position 5 and gives 1, while green at 3 and blue at 1 give 0.
  const auto channel = [&](float sector) {
    const float position = Math::Repeat(sector + hue * 6.0f, 6.0f);
    return value * (1.0f - saturation * Math::Clamp01(std::min(position, 4.0f - position)));
  };
  return {channel(5), channel(3), channel(1)};
}

std::optional<Color> Color::FromHex(std::string_view text) {
  if (text.starts_with('#')) text.remove_prefix(1);
  const bool isShort = text.size() == 3 || text.size() == 4;
  if (!isShort && text.size() != 6 && text.size() != 8) return std::nullopt;

  const std::size_t digits = isShort ? 1 : 2;
  // Alpha stays 1 when the text has only three channels.
  Vector4 channels = Vector4::one;
  for (int channel = 0; !text.empty(); ++channel, text.remove_prefix(digits)) {
    unsigned level = 0;
    const char* end = text.data() + digits;
    // Parsing must use up all digits of the channel, which rejects "G0" and "0G" alike.
    if (std::from_chars(text.data(), end, level, 16).ptr != end) return std::nullopt;
    // One digit over 15 equals the digit doubled over 255: 8 / 15 is 0x88 / 255.
    channels[channel] = static_cast<float>(level) / (isShort ? 15.0f : 255.0f);
  }
  return FromVector(channels);
}

std::string Color::ToHex(bool withAlpha) const {
  constexpr std::string_view kDigits = "0123456789ABCDEF";
  const Color32 bytes = Color32::From(*this);
  std::string text;
  for (const std::uint8_t level : {bytes.r, bytes.g, bytes.b, bytes.a}) {
    text += kDigits[level >> 4];
    text += kDigits[level & 15];
  }
  if (!withAlpha) text.resize(6);
  return text;
}

Color32 Color32::From(Color color) {
  // `Truncate` clamps after the rounding: 1.2 gives 306 and becomes 255, and negative channels
  // become 0.
  const auto toByte = [](float channel) { return Math::Truncate<std::uint8_t>(Math::Round(channel * 255.0f)); };
  return {toByte(color.r), toByte(color.g), toByte(color.b), toByte(color.a)};
}

}  // namespace engine
