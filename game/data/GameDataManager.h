#pragma once
#include <memory>
#include <string_view>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "game/data/TableDataCenter.h"

namespace Game {

// The app-wide owner of the loaded tables. Kept across scene loads once it started as the
// instance; every query loads the tables first when needed.
class GameDataManager : public engine::Component {
public:
    template <class T>
    using RowPtr = DRUV_table::Data::RowPtr<T>;

    // The instance; when none is set, the first GameDataManager in the loaded scenes (inactive
    // ones included) becomes it. Null when there is none; it never creates one.
    static GameDataManager* Instance();

    void Initialize();
    void EnsureInitialized();
    bool IsInitialized() const { return isInitialized; }

    // A new list of all rows of `T` in table order; empty when the table was not loaded.
    template <class T>
    std::vector<RowPtr<T>> GetAllData() {
        EnsureInitialized();
        if (!CheckCenter()) return {};
        const auto* table = tableDataCenter->GetTable<T>();
        if (!table) return {};
        return table->Rows();
    }

    template <class T>
    RowPtr<T> GetDataById(int id) {
        EnsureInitialized();
        if (!CheckCenter()) return nullptr;
        return tableDataCenter->Get<T>(id);
    }

    // The first row whose StringId equals `stringId` exactly; callers trim ids first.
    template <class T>
    RowPtr<T> GetDataByStringId(std::string_view stringId) {
        EnsureInitialized();
        if (!CheckCenter()) return nullptr;
        return tableDataCenter->GetByStringId<T>(stringId);
    }

    void Awake() override;
    void OnDestroy() override;

private:
    bool CheckCenter() const;

    static engine::Ref<GameDataManager> _instance;
    std::unique_ptr<DRUV_table::DataTable::TableDataCenter> tableDataCenter;
    bool isInitialized = false;
};

}  // namespace Game
