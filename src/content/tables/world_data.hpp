#pragma once

#include <memory>
#include <string>

#include "engine/core/delegate.hpp"
#include "foundation/prelude.hpp"

namespace engine {
class ScriptTable;
}

// The small tables of elements, NPCs, items and texts. A lookup gives the shared row, or null.
namespace quillmoor {

/// How one element stands to the others. All three are `CharacterProperty` numbers.
struct PropertyData {
  void From(const ScriptTable& table);

  int property = 0;
  int upToProperty = 0;
  int downToProperty = 0;
};

namespace PropertyDataManager {
void InitPropertyData(const ScriptTable& rows);
std::shared_ptr<PropertyData> GetPropertyData(int property);
/// Both are false for a `propA` that has no row.
bool IsPropertyUpTo(int propA, int propB);
bool IsPropertyDownTo(int propA, int propB);
void ClearData();
}  // namespace PropertyDataManager

struct NpcData {
  void From(const ScriptTable& table);

  int npcID = 0;
  std::string name;
  std::string prefab;
};

namespace NpcDataManager {
void InitNpcData(const ScriptTable& rows);
/// Logs an error for an unknown NPC.
std::shared_ptr<NpcData> GetNpcData(int npcID);
void ClearData();
}  // namespace NpcDataManager

struct ItemData {
  void From(const ScriptTable& table);

  int itemID = 0;
  std::string name;
};

namespace ItemDataManager {
void Init(const ScriptTable& rows);
std::shared_ptr<ItemData> GetItemData(int itemID);
void ClearData();
}  // namespace ItemDataManager

namespace GuideBoardDataManager {
void Init(const ScriptTable& rows);
/// Empty for an unknown board.
std::string_view GetGuideBoardText(std::string_view id);
void ClearData();
}  // namespace GuideBoardDataManager

/// NPC texts are not a table: the scripts answer for them, at once or later.
namespace UIDataManager {
using TextCallback = Delegate<void(std::string)>;
using GetTextDelegate = Delegate<void(std::string textID, TextCallback callback)>;

inline GetTextDelegate getNPCText;

/// Until the scripts have set `getNPCText`, the answer is the empty text.
void GetNPCText(std::string textID, TextCallback callback);
/// The scripts' way to answer.
void OnNPCTextCallback(const TextCallback& callback, std::string text);
}  // namespace UIDataManager

}  // namespace quillmoor
