/*
 * Fills the settings with their defaults, which the constructor also relies on, and stamps the
 * time of a save; both change only the object in memory.
 */
#include "game/data/TableSettingData.h"

#include <ctime>

namespace DRUV_table::Settings {

void TableSettingData::ResetToDefault() {
    spreadsheetId.clear();
    sheetNames = {"Localization"};
    sheetGids = {"0"};
    sheetSelectionStates.clear();
    dataStartLine = 3;
    csvPath = "Assets/Resources/DataTable";
    codePath = "Assets/02_Scripts/DataTable";
    jsonPath = "Assets/Resources/TableDatas";
    lastGenerateTime.clear();
}

void TableSettingData::SaveSettings() {
    const std::time_t now = std::time(nullptr);
    std::tm local{};
    localtime_r(&now, &local);
    char text[32] = {};
    // strftime returns 0 when the text does not fit, and the earlier stamp then stays.
    if (std::strftime(text, sizeof text, "%Y-%m-%d %H:%M:%S", &local) > 0) lastGenerateTime = text;
}

}  // namespace DRUV_table::Settings
