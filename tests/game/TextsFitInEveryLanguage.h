#pragma once
#include <gtest/gtest.h>

#include "engine/app/TestDriver.h"
#include "engine/core/GameObject.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/data/DLocalization.h"

// Every shown text of the object fits its rectangle in each of the seven languages.
inline void ExpectTextsFitInEveryLanguage(engine::TestDriver& driver, engine::GameObject* root) {
    for (const char* language : {"KO", "EN", "JA", "ZH-CN", "ZH-TW", "ES", "PT"}) {
        DRUV_table::Locale::DLocalization::ChangeLanguage(language);
        driver.StepFrames(2);
        for (engine::Text* text : root->GetComponentsInChildren<engine::Text>()) {
            if (text->DisplayText().empty() || !text->isActiveAndEnabled()) continue;
            const engine::Vector2 size = text->rectTransform()->size();
            EXPECT_LE(text->preferredHeight(), size.y + 1.0f)
                << language << " " << text->gameObject()->name << " \"" << text->DisplayText() << "\" is too tall for " << size.y;
            if (text->horizontalOverflow == engine::HorizontalWrapMode::Overflow) {
                EXPECT_LE(text->preferredWidth(), size.x + 1.0f)
                    << language << " " << text->gameObject()->name << " \"" << text->DisplayText() << "\" is too wide for " << size.x;
            }
        }
    }
    DRUV_table::Locale::DLocalization::ChangeLanguage("EN");
    driver.StepFrames(1);
}
