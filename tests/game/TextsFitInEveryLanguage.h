/*
 * Runs an object's texts through seven languages and reports each one that leaves its box as a
 * non-fatal failure, so a single run lists the faults of all seven.
 */
#pragma once
#include <gtest/gtest.h>

#include "engine/app/TestDriver.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Text.h"
#include "game/data/DLocalization.h"
#include "tools/screens/ScreenChecks.h"

// Every shown text of the object fits its rectangle in each of the seven languages.
inline void ExpectTextsFitInEveryLanguage(engine::TestDriver& driver, engine::GameObject* root) {
    for (const char* language : {"KO", "EN", "JA", "ZH-CN", "ZH-TW", "ES", "PT"}) {
        DRUV_table::Locale::DLocalization::ChangeLanguage(language);
        driver.StepFrames(2);
        for (const std::string& fault : tools::screens::TextsOutsideTheirBoxes(root->GetComponentsInChildren<engine::Text>()))
            ADD_FAILURE() << language << " " << fault;
    }
    // English is left selected, with one frame to redraw, for whatever the caller checks next.
    DRUV_table::Locale::DLocalization::ChangeLanguage("EN");
    driver.StepFrames(1);
}
