/*
 * Stores the input's raw bytes first and reads the described fields afterwards, so a saved "text"
 * replaces those bytes.
 */
#include "engine/assets/text_asset.hpp"

#include "engine/assets/asset_loader.hpp"
#include "engine/io/file.hpp"

namespace engine {

ENGINE_TYPE(TextAsset, Asset) { type.Field("text", &TextAsset::bytes); }

ENGINE_ASSET_LOADER(TextAsset) {
  asset.bytes = input.Bytes();
  input.ReadFields(input.Data(), asset);
}

std::string_view TextAsset::Text() const { return WithoutByteOrderMark(bytes); }

}  // namespace engine
