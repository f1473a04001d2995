#pragma once
#include <string>
#include <vector>

namespace DRUV_table::Settings {

// Settings of the spreadsheet export tool that writes the CSV and JSON table files; the running
// game never reads them.
class TableSettingData {
public:
    TableSettingData() { ResetToDefault(); }

    std::string spreadsheetId;
    std::vector<std::string> sheetNames;
    std::vector<std::string> sheetGids;
    std::vector<bool> sheetSelectionStates;
    int dataStartLine = 3;
    std::string csvPath;
    std::string codePath;
    std::string jsonPath;
    std::string lastGenerateTime;

    // Every field back to its default.
    void ResetToDefault();
    // Stamps lastGenerateTime with the local time, "yyyy-MM-dd HH:mm:ss".
    void SaveSettings();
};

}  // namespace DRUV_table::Settings
