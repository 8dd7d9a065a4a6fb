// Scene-object tools: creating objects from templates under a parent with a clean local
// placement, clearing a node's children, searching by name, and small list and angle helpers.
//
// Every object made here is put under its parent before any of its hooks runs (World::Adopt):
// Awake and OnEnable see the parent, and nothing wakes under an inactive parent.
#pragma once

#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/random.h"
#include "engine/core/reflect.h"
#include "engine/core/resources.h"
#include "engine/core/world.h"
#include "engine/services/status.h"
#include "engine/ui/rect_transform.h"

namespace game {

class StoredRecord;  // core/store_system.h

class Tools {
public:
    // Local position zero, identity rotation, unit scale.
    static void SetZero(engine::GameObject* obj);

    // An empty object under parent.
    static engine::GameObject* AddObject(engine::Transform* parent);
    // A copy of obj under parent; activated when active is true, else it keeps the template's flag.
    static engine::GameObject* AddObject(const engine::GameObject* obj, engine::Transform* parent, bool active);
    // As above with the resource template named objName (null when there is none).
    static engine::GameObject* AddObject(const std::string& objName, engine::Transform* parent, bool active);

    template <class T>
    static T* AddObject(engine::Transform* parent) {
        return AddObject<T>(static_cast<const T*>(nullptr), parent, false);
    }
    // With no template: a new object carrying a new T. With one: a copy of its object (not
    // activated), given a T if the copy has none.
    template <class T>
    static T* AddObject(const T* obj, engine::Transform* parent, bool active) {
        if (obj) return CopyWith<T>(obj->gameObject(), parent, active);
        std::unique_ptr<engine::GameObject> g = std::make_unique<engine::GameObject>(T::kTypeName);
        T* t = g->AddComponent<T>();
        World()->Adopt(std::move(g), parent);
        return t;
    }
    template <class T>
    static T* AddObject(const engine::Ref<T>& obj, engine::Transform* parent, bool active) {
        return AddObject<T>(obj.get(), parent, active);
    }
    template <class T>
    static T* AddObject(const std::string& objName, engine::Transform* parent, bool active) {
        const engine::GameObject* tmpl = engine::Resources::Load(objName);
        return tmpl ? CopyWith<T>(*tmpl, parent, active) : nullptr;
    }

    // A screen view under parent: a copy of the template, or with none a new object named after
    // the type that stretches over its parent.
    template <class T>
    static T* AddUI(engine::Transform* parent) {
        return AddUI<T>(static_cast<const T*>(nullptr), parent);
    }
    template <class T>
    static T* AddUI(const T* obj, engine::Transform* parent) {
        if (obj) return World()->Instantiate(obj->gameObject(), parent, false, true)->template GetComponent<T>();
        std::unique_ptr<engine::GameObject> g = std::make_unique<engine::GameObject>(T::kTypeName);
        auto* rect = g->AddComponent<engine::RectTransform>();
        rect->sizeDelta = {0, 0};
        rect->anchorMin = {0, 0};
        rect->anchorMax = {1, 1};
        T* t = g->AddComponent<T>();
        World()->Adopt(std::move(g), parent);
        return t;
    }
    template <class T>
    static T* AddUI(const engine::Ref<T>& obj, engine::Transform* parent) {
        return AddUI<T>(obj.get(), parent);
    }

    // Copies every reflected field of original onto a component of the same type on destination
    // (attached when missing).
    template <class T>
    static T* CopyComponent(const T* original, engine::GameObject* destination) {
        if (!original || !destination) return nullptr;
        return static_cast<T*>(CopyComponentErased(original, destination));
    }
    static engine::Component* CopyComponentErased(const engine::Component* original, engine::GameObject* destination);

    // Deactivates and destroys every child of root (at once, or at the end of the frame).
    static void RemoveObjects(engine::Transform* root, bool immediate);
    // Depth-first from obj itself, inactive descendants included.
    static engine::Transform* FindChild(engine::Transform* obj, const std::string& childName);
    static engine::Transform* ContainsChild(engine::Transform* obj, const std::string& childName);
    // Splits at every occurrence of split, keeping empty pieces.
    static std::vector<std::string> ParseStr(const std::string& data, const std::string& split);

    static float ClampAngle(float angle, float min, float max);

    // ---- stored records: the preference store and their JSON form (tools_store.cpp) ----
    // The record under key, read as type's type starting from its values; null when the key is
    // absent or the text empty or unreadable. Unreadable text is kept under "<key>.corrupt" and
    // logged before the caller applies its defaults, so a player's progress is never silently
    // overwritten; `failed` (optional) is set when the text was unreadable. Text with members of
    // the wrong form is read as far as it goes (those members keep type's values), and kept and
    // logged the same way.
    static std::unique_ptr<StoredRecord> GetDataFromPrefs(const std::string& key, const StoredRecord& type,
                                                          bool* failed = nullptr);
    // For an owner that finds a read record damaged beyond what parsing sees (a list far longer
    // than the game ever writes): keeps the text under key aside and logs `problem` and what the
    // owner does instead, as GetDataFromPrefs does for unreadable text.
    static void KeepDamagedPrefs(const std::string& key, const std::string& problem, const std::string& consequence);
    // Writes the record's JSON form under key. A failure is logged and returned.
    static engine::Status SetDataToPrefs(const std::string& key, const StoredRecord& data);
    // A new record of type's type from json; null when the text is empty or cannot be parsed.
    static std::unique_ptr<StoredRecord> JsonToObject(const std::string& json, const StoredRecord& type);
    static std::string ObjectToJson(const StoredRecord& data);

    // In-place shuffle: for each i, swap with a uniform j in [i, count).
    template <class T>
    static std::vector<T>& RandomizeList(std::vector<T>& list) {
        const int n = static_cast<int>(list.size());
        for (int i = 0; i < n; ++i) {
            int j = engine::Random::Gameplay().Range(i, n);
            std::swap(list[i], list[j]);
        }
        return list;
    }

private:
    static engine::World* World() { return engine::World::Current(); }
    // A copy of tmpl under parent (activated when active), given a T before it wakes if it has none.
    template <class T>
    static T* CopyWith(const engine::GameObject& tmpl, engine::Transform* parent, bool active) {
        engine::GameObject* g = World()->Instantiate(tmpl, parent, active, true, [](engine::GameObject& copy) {
            if (!copy.GetComponent<T>()) copy.AddComponent<T>();
        });
        return g->template GetComponent<T>();
    }
};

}  // namespace game
