/*
 * Checks that SpriteOutlineRendererSettings writes its outline values into a sprite's material
 * only when that material uses the supported shader, and then into a copy of its own. The
 * component takes the renderer on its object and applies its values as soon as it is added, so the
 * tests set up renderer and material first. Later setters write to the same copy.
 */
#include <gtest/gtest.h>

#include <memory>

#include "engine/core/GameObject.h"
#include "engine/core/TestWorld.h"
#include "engine/render/Material.h"
#include "engine/render/Shader.h"
#include "engine/render/SpriteRenderer.h"
#include "game/data/SpriteOutlineRendererSettings.h"

using DRUV_Visual::SpriteOutlineRendererSettings;

namespace {

class SpriteOutlineTest : public WorldTest {
protected:
    void SetUp() override {
        WorldTest::SetUp();
        // Support is decided by shader, so one shader is registered under the component's target
        // name and a second under another name for the negative case.
        outline_ = engine::Shader::Register(SpriteOutlineRendererSettings::TargetShaderName, nullptr);
        other_ = engine::Shader::Register("Test/OtherSprite", nullptr);
    }
    const engine::Shader* outline_ = nullptr;
    const engine::Shader* other_ = nullptr;
};

}  // namespace

TEST_F(SpriteOutlineTest, AppliesDefaultsToAnOwnCopyOfTheMaterial) {
    auto shared = std::make_shared<engine::Material>(outline_);
    engine::GameObject* go = engine::GameObject::Create("Sprite");
    auto* renderer = go->AddComponent<engine::SpriteRenderer>();
    // The material has to be in place before the settings component is added, because no frame is
    // stepped before the results are checked.
    renderer->material = shared;
    auto* settings = go->AddComponent<SpriteOutlineRendererSettings>();

    EXPECT_EQ(settings->spriteRenderer(), renderer);
    ASSERT_NE(renderer->material, shared);  // the shared material is left as it was
    EXPECT_FALSE(shared->HasProperty("_OutlineWidth"));
    const engine::Material& m = *renderer->material;
    EXPECT_EQ(m.GetColor("_Color"), engine::Color(1, 1, 1, 1));
    EXPECT_EQ(m.GetColor("_OutlineColor"), engine::Color(1, 0.82f, 0.2f, 1));
    EXPECT_EQ(m.GetFloat("_OutlineWidth"), 2.0f);
    EXPECT_EQ(m.GetFloat("_OutlineEnabled"), 1.0f);
    EXPECT_EQ(m.GetFloat("_AlphaCutoff"), 0.2f);

    // Holding the pointer lets the test prove that three setters in a row make no further copies.
    const auto instance = renderer->material;
    settings->SetOutlineEnabled(false);
    settings->SetOutlineWidthPixels(5.0f);
    settings->SetTint(engine::Color(0.5f, 0.5f, 0.5f, 1));
    EXPECT_EQ(renderer->material, instance);  // one copy, reused
    EXPECT_EQ(instance->GetFloat("_OutlineEnabled"), 0.0f);
    EXPECT_EQ(instance->GetFloat("_OutlineWidth"), 5.0f);
    EXPECT_EQ(instance->GetColor("_Color"), engine::Color(0.5f, 0.5f, 0.5f, 1));
}

TEST_F(SpriteOutlineTest, OtherShadersAndMissingRenderersAreLeftAlone) {
    auto foreign = std::make_shared<engine::Material>(other_);
    engine::GameObject* go = engine::GameObject::Create("Sprite");
    auto* renderer = go->AddComponent<engine::SpriteRenderer>();
    renderer->material = foreign;
    auto* settings = go->AddComponent<SpriteOutlineRendererSettings>();
    settings->SetAlphaCutoff(0.7f);
    // For a foreign shader the pointer stays the same too: no copy is made and no property is
    // added.
    EXPECT_EQ(renderer->material, foreign);
    EXPECT_FALSE(foreign->HasProperty("_AlphaCutoff"));
    EXPECT_FALSE(SpriteOutlineRendererSettings::IsSupportedMaterial(nullptr));
    EXPECT_FALSE(SpriteOutlineRendererSettings::IsSupportedMaterial(foreign.get()));

    engine::GameObject* bare = engine::GameObject::Create("Bare");
    auto* alone = bare->AddComponent<SpriteOutlineRendererSettings>();
    EXPECT_EQ(alone->spriteRenderer(), nullptr);
    // The width is kept in the component even without a renderer, and it is applied once one is
    // found.
    alone->SetOutlineWidthPixels(3.0f);  // nothing to write into

    // Reset takes the object's renderer anew.
    auto* late = bare->AddComponent<engine::SpriteRenderer>();
    late->material = std::make_shared<engine::Material>(outline_);
    // Reset looks up the renderer but does not restore default values: the width written is the 3
    // set earlier, not the default 2.
    alone->Reset();
    EXPECT_EQ(alone->spriteRenderer(), late);
    // Read through the renderer, since applying the settings can replace the material assigned
    // above with a copy.
    EXPECT_EQ(late->material->GetFloat("_OutlineWidth"), 3.0f);
}
