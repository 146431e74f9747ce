#pragma once

#include <memory>

#include "content/tables/status_effect_data.hpp"

/// The status effect tables. The scripts fill them; a lookup gives the shared row, or null without a message.
namespace quillmoor::StatusEffectDataManager {

using EffectStateRows = std::vector<std::shared_ptr<BuffForEffectStateData>>;

void Init(const ScriptTable& rows);
void InitShow(const ScriptTable& rows);
void InitBuffResist(const ScriptTable& rows);
/// Appends every row, repeated ones too.
void InitEffectStateBuff(const ScriptTable& rows);

/// Resets the row's `assistData`, for all who hold it.
std::shared_ptr<StatusEffectData> GetStatusEffectData(std::string_view statusEffectName, int level);
std::shared_ptr<StatusEffectShowData> GetStatusEffectShowData(std::string_view statusEffectName);
std::shared_ptr<BuffResistData> GetBuffResistData(int buffResistID);

/// These append to the list, in table order.
void GetEffectForStateDatasByPuppetID(int puppetID, EffectStateRows& list);
void GetEffectForStateDatasByProjectileName(std::string_view projName, EffectStateRows& list);

void ClearData();

}  // namespace quillmoor::StatusEffectDataManager
