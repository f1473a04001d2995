/*
 * Lists the record types that table files can be bound to and finds one by its name. Find scans
 * the list from All, and the entry it returns carries a function that turns a parsed JSON array
 * into a filled table of that type.
 */
#include "game/data/TableRecordRegistry.h"

#include "game/data/AbilitySoulData.h"
#include "game/data/AdProbabilityInfo.h"
#include "game/data/HeroData.h"
#include "game/data/HeroGrowthData.h"
#include "game/data/ItemData.h"
#include "game/data/MonsterData.h"
#include "game/data/MonsterSkillData.h"
#include "game/data/PurchaseTable.h"
#include "game/data/QuestTable.h"
#include "game/data/RelicData.h"
#include "game/data/ResourcePathTable.h"
#include "game/data/SkillData.h"
#include "game/data/StageData.h"

namespace DRUV_table::DataTable {

namespace {

template <class T>
TableRecordRegistry::Entry MakeEntry() {
    // The lambda captures nothing, so it converts to the plain function pointer in Entry; T is
    // fixed by the template, and the typed table is returned as its ITableStore base.
    return {T::TableName, std::type_index(typeid(T)),
            [](const TableRowBinder::Json& array) -> std::shared_ptr<ITableStore> {
                return TableRowBinder::BindTable<T>(array);
            }};
}

}  // namespace

const std::vector<TableRecordRegistry::Entry>& TableRecordRegistry::All() {
    using namespace Data;
    // Built on the first call and never changed afterwards, so the pointers Find hands out stay
    // valid.
    static const std::vector<Entry> entries{
        MakeEntry<HeroData>(),        MakeEntry<HeroGrowthData>(),  MakeEntry<SkillData>(),
        MakeEntry<MonsterData>(),     MakeEntry<MonsterSkillData>(), MakeEntry<AbilitySoulData>(),
        MakeEntry<ItemData>(),        MakeEntry<RelicData>(),       MakeEntry<StageData>(),
        MakeEntry<QuestTable>(),      MakeEntry<PurchaseTable>(),   MakeEntry<ResourcePathTable>(),
        MakeEntry<AdProbabilityInfo>(),
    };
    return entries;
}

const TableRecordRegistry::Entry* TableRecordRegistry::Find(std::string_view name) {
    for (const Entry& e : All())
        if (e.name == name) return &e;
    return nullptr;
}

}  // namespace DRUV_table::DataTable
