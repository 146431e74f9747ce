/*
 * Reads puppet and guardian pet rows from script tables and keeps them, keyed by ID, in two tables
 * that the static manager methods share. The Init methods fill these tables and the getters search
 * them. GuardianPetData is not stored here: it reads only its ID and links itself to the pet's
 * local data, so InitPetLocalData must run before it.
 */
#include "content/tables/companion_data.hpp"

#include "content/tables/data_table.hpp"
#include "content/tables/row_reader.hpp"
#include "engine/core/log.hpp"

namespace quillmoor {
namespace {

DataTable<int, PuppetData> puppetDataMap;
DataTable<int, GuardianPetLocalData> petLocalDataMap;

}  // namespace

void PuppetData::From(const ScriptTable& table) {
  const RowReader row(table);
  puppetID = row.Int("puppetID");
  prefab = row.Text("prefab");
  name = row.Text("name");
  hpOfOwner = row.Float("hpOfOwner");
  attackOfOwner = row.Float("attackOfOwner");
  weight = row.Enum<CharacterWeight>("weight");
  heroID = row.Int("heroID");
  fxScale = row.Scale("fxScale");
}

void PuppetDataManager::Init(const ScriptTable& rows) {
  puppetDataMap.Fill(rows, &PuppetData::puppetID,
                     [](const auto& row) { Log::Error("Duplicated puppet data [{0}]", row.puppetID); });
}

// The caller's shared pointer keeps a found record alive even after ClearData.
std::shared_ptr<PuppetData> PuppetDataManager::GetPuppetData(int puppetID) { return puppetDataMap.Find(puppetID); }

void PuppetDataManager::ClearData() { puppetDataMap.Clear(); }

void GuardianPetLocalData::From(const ScriptTable& table) {
  const RowReader row(table);
  guardianPetID = row.Int("guardianPetID");
  prefab = row.Text("prefab");
  hideTime = row.Float("hideTime");
  srcCharacterCmd1 = row.Text("srcCharacterCmd1");
  dstCharacterCmd1 = row.Text("dstCharacterCmd1");
  srcCharacterCmd2 = row.Text("srcCharacterCmd2");
  dstCharacterCmd2 = row.Text("dstCharacterCmd2");
}

void GuardianPetData::From(const ScriptTable& table) {
  guardianPetID = RowReader(table).Int("guardianPetID");
  // For an unknown ID the pointer stays null, and the error is logged rather than thrown, so
  // whoever uses local must test it first.
  local = GuardianPetDataManager::GetPetLocalData(guardianPetID);
  if (!local) Log::Error("Cannot find pet local data with pet ID [{0}]", guardianPetID);
}

void GuardianPetDataManager::InitPetLocalData(const ScriptTable& rows) {
  petLocalDataMap.Fill(rows, &GuardianPetLocalData::guardianPetID, [](const auto& row) {
    Log::Error("Duplicated guardian pet local data for guardian pet [{0}]", row.guardianPetID);
  });
}

std::shared_ptr<GuardianPetLocalData> GuardianPetDataManager::GetPetLocalData(int petID) {
  return petLocalDataMap.Find(petID);
}

void GuardianPetDataManager::ClearData() { petLocalDataMap.Clear(); }

}  // namespace quillmoor
