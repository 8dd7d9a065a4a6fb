// Every way the game makes an object under a parent puts it there before any of its hooks runs:
// the creation hooks see the parent, and nothing wakes under an inactive parent.
#include <gtest/gtest.h>

#include <functional>

#include "core/empty_system.h"
#include "core/feature.h"
#include "core/tools.h"
#include "engine/core/type_record.h"

using namespace engine;
using namespace game;

namespace {
std::vector<std::string> g_seen;

// Notes each creation hook with the object's scene path at that moment.
class PlaceProbe : public Component {
    KF_COMPONENT(PlaceProbe)
    void Awake() override { Note("Awake"); }
    void OnEnable() override { Note("OnEnable"); }
    void Note(const char* hook) { g_seen.push_back(std::string(hook) + " " + gameObject().Path()); }
};
BOOST_DESCRIBE_STRUCT(PlaceProbe, (), ())

// A template outside any world, as resource templates are: one object carrying a PlaceProbe.
struct Templates {
    std::unique_ptr<GameObject> plain = std::make_unique<GameObject>("Tmpl");
    PlaceProbe* probe = plain->AddComponent<PlaceProbe>();
    std::unique_ptr<GameObject> bare = std::make_unique<GameObject>("Bare");  // carries no PlaceProbe
    std::unique_ptr<GameObject> triad = std::make_unique<GameObject>("Tmpl");
    std::shared_ptr<EmptyPreset> preset = std::make_shared<EmptyPreset>();
    Templates() {
        triad->AddComponent<PlaceProbe>();
        preset->Template = triad->AddComponent<EmptyRef>();
    }
};

struct Caller {
    const char* name;
    std::function<void(World&, Templates&, Transform*)> make;
    const char* path;  // of the probed object, under "Parent"
};

const Caller kCallers[] = {
    {"World::Instantiate", [](World& w, Templates& t, Transform* p) { w.Instantiate(*t.plain, p); }, "Parent/Tmpl"},
    {"Tools::AddObject(GameObject*)",
     [](World&, Templates& t, Transform* p) { Tools::AddObject(t.plain.get(), p, false); }, "Parent/Tmpl"},
    {"Tools::AddObject<T>(template)",
     [](World&, Templates& t, Transform* p) { Tools::AddObject<PlaceProbe>(t.probe, p, false); }, "Parent/Tmpl"},
    {"Tools::AddObject<T>()",
     [](World&, Templates&, Transform* p) { Tools::AddObject<PlaceProbe>(p); }, "Parent/PlaceProbe"},
    {"Tools::AddUI<T>(template)", [](World&, Templates& t, Transform* p) { Tools::AddUI<PlaceProbe>(t.probe, p); },
     "Parent/Tmpl"},
    {"Tools::AddUI<T>()", [](World&, Templates&, Transform* p) { Tools::AddUI<PlaceProbe>(p); }, "Parent/PlaceProbe"},
    {"CreateTriadInstance",
     [](World&, Templates& t, Transform* p) {
         CreateTriadInstance<EmptyObject>(p, engine::AssetPtr<EmptyPreset>(t.preset), "Thing");
     },
     "Parent/Thing/Tmpl"},
};
}  // namespace

TEST(InstantiateCallers, CreationHooksSeeTheParentAndWaitForAnInactiveOne) {
    for (const Caller& c : kCallers) {
        World world;
        Templates t;
        GameObject* parent = world.CreateObject("Parent");
        const std::vector<std::string> woken{std::string("Awake ") + c.path, std::string("OnEnable ") + c.path};

        g_seen.clear();
        c.make(world, t, &parent->transform());
        EXPECT_EQ(g_seen, woken) << c.name;

        GameObject* off = world.CreateObject("Parent");  // same path, inactive
        off->SetActive(false);
        g_seen.clear();
        c.make(world, t, &off->transform());
        EXPECT_TRUE(g_seen.empty()) << c.name;
        world.DestroyImmediate(parent);
        off->SetActive(true);
        EXPECT_EQ(g_seen, woken) << c.name << " (activated later)";
    }
}

TEST(InstantiateCallers, AComponentGivenToTheDetachedCopyWakesWithTheRest) {
    World world;
    Templates t;
    GameObject* parent = world.CreateObject("Parent");
    g_seen.clear();
    // As Tools::AddObject<T> does for a named template that lacks T.
    GameObject* g = world.Instantiate(*t.bare, &parent->transform(), false, true,
                                      [](GameObject& copy) { copy.AddComponent<PlaceProbe>(); });
    EXPECT_EQ(g_seen, (std::vector<std::string>{"Awake Parent/Bare", "OnEnable Parent/Bare"}));
    EXPECT_EQ(g->components().size(), 1u);
    EXPECT_TRUE(t.bare->components().empty());
}

// The type records of this file's own components.
KF_TYPE(PlaceProbe)
