#pragma once

#include <string>
#include <string_view>

#include "engine/core/types/enum.hpp"
#include "foundation/prelude.hpp"

namespace quillmoor {

/// What a resource is used for. It decides the prefix of the resource's bundle file and the folder of that file.
enum class ResourceType {
  All,
  UI,
  Atlas,
  Scene,
  LuaScript,
  LuaPackage,
  Config,
  ConfigPackage,
  UITexture,
  Fmod,
  MainManifest,
  Character,
  Equipment,
  WeaponAI,
  Reward,
  TreasureBox,
  Effect,
  Animation,
  UIEquipment,
  StoreyMap,
  Common,
  Custom,
  Dependency,
};
ENGINE_ENUM(ResourceType, All, UI, Atlas, Scene, LuaScript, LuaPackage, Config, ConfigPackage, UITexture, Fmod,
            MainManifest, Character, Equipment, WeaponAI, Reward, TreasureBox, Effect, Animation, UIEquipment,
            StoreyMap, Common, Custom, Dependency);

/// The folder of all bundles, and also the file name of the engine's manifest in it.
inline constexpr std::string_view kPlatformFolder = "android";

/// The content folder that holds the files of a kind.
std::string_view FolderOf(ResourceType type);

/// ("Character", "Hero/Knight") gives "character_hero@knight.assetbundle".
std::string BundleFileName(std::string_view bundleKind, std::string_view resourceName);

}  // namespace quillmoor
