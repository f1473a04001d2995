#include <string>
#include <vector>

#include "TestWorld.h"
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"

using namespace engine;

namespace {

std::vector<std::string> g_calls;

// Interfaces reached by cross-casts (at other offsets in the object than the component).
class IShape {
public:
    virtual ~IShape() = default;
    virtual int corners() const = 0;
};
class IColoured {
public:
    virtual ~IColoured() = default;
    virtual int colour() const = 0;
};

class Plain : public Component {};
class Square : public Component, public IShape {
public:
    int corners() const override { return 4; }
};
class RedSquare : public Square, public IColoured {
public:
    int colour() const override { return 1; }
};
class Triangle : public IColoured, public Component, public IShape {
public:
    int corners() const override { return 3; }
    int colour() const override { return 2; }
};

// Frame callbacks: own Update, own LateUpdate, one inherited from a base, and an overloaded name.
class Ticks : public Component {
public:
    std::string tag;
    void Update() override { g_calls.push_back(tag + ".Update"); }
};
class Lates : public Component {
public:
    std::string tag;
    void LateUpdate() override { g_calls.push_back(tag + ".LateUpdate"); }
};
class TicksToo : public Ticks {};
class Overloaded : public Component {
public:
    using Component::Update;
    void Update(float) {}
};
class Silent : public Component {};

using ComponentLookupTest = WorldTest;

// Look-ups by exact type, base class and interface give the same answers on every call (the
// first call learns the cast, the next ones reuse it), for several objects of the same types.
TEST_F(ComponentLookupTest, FindsByTypeBaseAndInterfaceAlike) {
    for (int round = 0; round < 3; ++round) {
        GameObject* go = GameObject::Create("shapes" + std::to_string(round));
        auto* plain = go->AddComponent<Plain>();
        auto* red = go->AddComponent<RedSquare>();
        auto* tri = go->AddComponent<Triangle>();
        for (int pass = 0; pass < 2; ++pass) {
            EXPECT_EQ(go->GetComponent<Plain>(), plain);
            EXPECT_EQ(go->GetComponent<Square>(), red);
            EXPECT_EQ(go->GetComponent<RedSquare>(), red);
            EXPECT_EQ(go->GetComponent<Triangle>(), tri);
            IShape* shape = go->GetComponent<IShape>();
            ASSERT_NE(shape, nullptr);
            EXPECT_EQ(shape->corners(), 4);
            EXPECT_EQ(shape, static_cast<IShape*>(red));
            IColoured* coloured = go->GetComponent<IColoured>();
            ASSERT_NE(coloured, nullptr);
            EXPECT_EQ(coloured->colour(), 1);
            const std::vector<IShape*> shapes = go->GetComponents<IShape>();
            ASSERT_EQ(shapes.size(), 2u);
            EXPECT_EQ(shapes[1]->corners(), 3);
            EXPECT_EQ(shapes[1], static_cast<IShape*>(tri));
            EXPECT_EQ(go->GetComponent<Transform>(), go->transform());
            EXPECT_EQ(go->GetComponent<Component>(), go->transform());
        }
        GameObject* other = GameObject::Create("plain", go->transform());
        other->AddComponent<Plain>();
        EXPECT_EQ(other->GetComponent<IShape>(), nullptr);
        EXPECT_EQ(other->GetComponent<Square>(), nullptr);
        EXPECT_EQ(go->GetComponentInChildren<Plain>(), plain);
        EXPECT_EQ(other->GetComponentInParent<Triangle>(), tri);
        Destroy(red);
        EXPECT_EQ(go->GetComponent<IShape>(), static_cast<IShape*>(tri));  // a destroyed one reads as absent
        EXPECT_EQ(World::FindFirstObjectByType<RedSquare>(), nullptr);
        World::Step(1.0 / 60);
        EXPECT_EQ(go->GetComponent<Square>(), nullptr);
        EXPECT_EQ(World::FindObjectsByType<Triangle>().back(), tri);
        EXPECT_EQ(World::FindObjectsByType<Triangle>().size(), static_cast<size_t>(round + 1));
    }
}

// The frame calls Update and LateUpdate of the types that have them (own or inherited), in
// registration order, and walks past those that have none.
TEST_F(ComponentLookupTest, FrameCallsOnlyTheCallbacksATypeHas) {
    auto* a = GameObject::Create("a")->AddComponent<Ticks>();
    a->tag = "a";
    GameObject::Create("s")->AddComponent<Silent>();
    auto* b = GameObject::Create("b")->AddComponent<Lates>();
    b->tag = "b";
    GameObject::Create("o")->AddComponent<Overloaded>();
    auto* c = GameObject::Create("c")->AddComponent<TicksToo>();
    c->tag = "c";
    World::Step(1.0 / 60);
    EXPECT_EQ(g_calls, (std::vector<std::string>{"a.Update", "c.Update", "b.LateUpdate"}));
    g_calls.clear();
    Destroy(a->gameObject());
    World::Step(1.0 / 60);  // still this frame's: destroyed at its end
    g_calls.clear();
    auto* d = GameObject::Create("d")->AddComponent<Ticks>();
    d->tag = "d";
    World::Step(1.0 / 60);
    EXPECT_EQ(g_calls, (std::vector<std::string>{"c.Update", "d.Update", "b.LateUpdate"}));
    g_calls.clear();
}

}  // namespace
