#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/asset.hpp"
#include "engine/script/script_function.hpp"
#include "foundation/prelude.hpp"

namespace engine {
class Bundle;
class Component;
class SceneObject;
class Transform;
}  // namespace engine

/// Small services for the scripts, some of which the game uses too.
namespace quillmoor::Util {

std::optional<std::vector<Value>> CallMethodWithList(std::string_view module, std::string_view func,
                                                     std::span<const Value> args);

/// Calls the script function "module.func" and gives all its results. "(Clone)" is dropped from the name, so a copy of
/// a template reaches the template's module. None without a started Lua host, and for a missing function.
template <class... Args>
std::optional<std::vector<Value>> CallMethod(std::string_view module, std::string_view func, Args&&... args) {
  return CallMethodWithList(module, func, std::initializer_list<Value>{ToScript(std::forward<Args>(args))...});
}

// Numbers and text.

/// Rounded to two decimals.
float Float(const Value& value);
/// What follows the last '_', or the whole text.
std::string_view Uid(std::string_view text);
/// Base64. Decoding anything else throws `FormatError`.
std::string Encode(std::string_view text);
std::string Decode(std::string_view base64);
/// Not empty, and only number characters of any script.
bool IsNumeric(std::string_view text);
/// Only '0' to '9', or empty.
bool IsNumber(std::string_view text);
/// Throws `IoError`.
std::string md5file(const std::string& path);

// Scene objects. A missing object gives none.

Ref<SceneObject> Child(Ref<Transform> parent, std::string_view path);
/// Looks below the parent of `sibling`.
Ref<SceneObject> Peer(Ref<Transform> sibling, std::string_view path);
/// Destroys the children at the end of the frame.
void ClearChild(Ref<Transform> parent);
/// The function gets the object, after any click handler that the object already has.
void AddClick(Ref<SceneObject> object, const ScriptFunction& function);
/// The described class of a full name, with or without the namespace "Quillmoor."; null for an unknown one.
const TypeInfo* FindType(std::string_view fullName);
Ref<Component> AddComponent(Ref<SceneObject> object, std::string_view assembly, std::string_view classname);
AssetRef<SceneObject> LoadAsset(Bundle* bundle, std::string_view name);
/// A template of the built-in resources.
AssetRef<SceneObject> LoadPrefab(std::string_view name);
/// Whether the active scene has this name.
bool IsLevel(std::string_view name);
/// Sweeps the unused assets and runs a full Lua collection.
void ClearMemory();

// Preferences, kept apart for each `AppConst::UserId`.

std::string GetKey(std::string_view key);
bool HasKey(std::string_view key);
int GetInt(std::string_view key);
std::string GetString(std::string_view key);
void SetInt(std::string_view key, int value);
void SetString(std::string_view key, std::string_view value);
void RemoveData(std::string_view key);

// Folders; each ends in '/'.

/// The framework's writable folder.
std::string DataPath();
/// The URL of the folder that the framework loads from.
std::string GetRelativePath();
/// The package's read-only data folder.
std::string AppContentPath();

}  // namespace quillmoor::Util
