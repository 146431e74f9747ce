/*
 * Holds the tables of elements, NPCs, items and guide board texts, each filled from a script table
 * and then searched by key. A row type reads its own columns in `From`, and `Fill` is told which
 * member is the key and how to report a repeated one. The tables are shared by the whole program,
 * so a lookup made before filling or after `ClearData` finds no row. NPC texts bypass all this and
 * are passed to a delegate.
 */
#include "content/tables/world_data.hpp"

#include "content/tables/data_table.hpp"
#include "content/tables/row_reader.hpp"
#include "engine/core/log.hpp"

namespace quillmoor {
namespace {

// Local to this file because callers receive only the text, as a view, and not the row.
struct GuideBoardText {
  void From(const ScriptTable& table) {
    const RowReader row(table);
    guideBoardID = row.Text("guideBoardID");
    text = row.Text("text");
  }

  std::string guideBoardID;
  std::string text;
};

DataTable<int, PropertyData> propertyDataMap;
DataTable<int, NpcData> npcDataMap;
DataTable<int, ItemData> itemDataMap;
// A view owns no characters, so the string behind each key must live as long as its entry.
DataTable<std::string_view, GuideBoardText> textMap;

}  // namespace

void PropertyData::From(const ScriptTable& table) {
  const RowReader row(table);
  property = row.Int("property");
  upToProperty = row.Int("upToProperty");
  downToProperty = row.Int("downToProperty");
}

void PropertyDataManager::InitPropertyData(const ScriptTable& rows) {
  // The callback only logs. It returns nothing to `Fill`, so it has no say in which of two rows
  // with the same key is kept.
  propertyDataMap.Fill(rows, &PropertyData::property, [](const auto& row) {
    Log::Error("Duplicated propertyData data.property = {0}", row.property);
  });
}

std::shared_ptr<PropertyData> PropertyDataManager::GetPropertyData(int property) {
  return propertyDataMap.Find(property);
}

bool PropertyDataManager::IsPropertyUpTo(int propA, int propB) {
  // The relation is read from the row of `propA` alone. If row 1 has `upToProperty` 2, then (1, 2)
  // is true, but (2, 1) depends on what row 2 says.
  const auto row = GetPropertyData(propA);
  return row && row->upToProperty == propB;
}

bool PropertyDataManager::IsPropertyDownTo(int propA, int propB) {
  const auto row = GetPropertyData(propA);
  return row && row->downToProperty == propB;
}

void PropertyDataManager::ClearData() { propertyDataMap.Clear(); }

void NpcData::From(const ScriptTable& table) {
  const RowReader row(table);
  npcID = row.Int("npcID");
  name = row.Text("name");
  prefab = row.Text("prefab");
}

void NpcDataManager::InitNpcData(const ScriptTable& rows) {
  npcDataMap.Fill(rows, &NpcData::npcID,
                  [](const auto& row) { Log::Error("Duplicated npc data for npcID: [{0}]", row.npcID); });
}

std::shared_ptr<NpcData> NpcDataManager::GetNpcData(int npcID) {
  auto row = npcDataMap.Find(npcID);
  // The error does not replace the result: callers still get null and have to test for it.
  if (!row) Log::Error("No npc data match with npcID: [{0}]", npcID);
  return row;
}

void NpcDataManager::ClearData() { npcDataMap.Clear(); }

void ItemData::From(const ScriptTable& table) {
  const RowReader row(table);
  itemID = row.Int("itemID");
  name = row.Text("name");
}

void ItemDataManager::Init(const ScriptTable& rows) {
  itemDataMap.Fill(rows, &ItemData::itemID,
                   [](const auto& row) { Log::Error("Duplicated data for item [{0}]", row.itemID); });
}

std::shared_ptr<ItemData> ItemDataManager::GetItemData(int itemID) { return itemDataMap.Find(itemID); }

void ItemDataManager::ClearData() { itemDataMap.Clear(); }

void GuideBoardDataManager::Init(const ScriptTable& rows) {
  textMap.Fill(rows, &GuideBoardText::guideBoardID,
               [](const auto& row) { Log::Error("Duplicated guide board data for [{0}]", row.guideBoardID); });
}

std::string_view GuideBoardDataManager::GetGuideBoardText(std::string_view id) {
  // The local pointer ends with this call, so the returned view relies on the table keeping the
  // row. Copy the text if it must outlast a `ClearData`.
  const auto row = textMap.Find(id);
  return row ? std::string_view(row->text) : std::string_view();
}

void GuideBoardDataManager::ClearData() { textMap.Clear(); }

void UIDataManager::GetNPCText(std::string textID, TextCallback callback) {
  // The delegate is copied before the call, so a handler may replace `getNPCText` while it runs.
  // The arguments are moved only when there is a handler, which leaves `callback` intact for the
  // line below.
  if (const GetTextDelegate ask = getNPCText) return ask(std::move(textID), std::move(callback));
  callback("");
}

void UIDataManager::OnNPCTextCallback(const TextCallback& callback, std::string text) { callback(std::move(text)); }

}  // namespace quillmoor
