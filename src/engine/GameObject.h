#pragma once
// A scene object: a named node with an active flag, a UI rectangle,
// children in drawing order and components that give it behaviour.

#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include "engine/Component.h"
#include "engine/RectTransform.h"

namespace engine {

class Engine;

class GameObject {
public:
    explicit GameObject(std::string name = "GameObject");
    ~GameObject();
    GameObject(const GameObject&) = delete;
    GameObject& operator=(const GameObject&) = delete;

    const std::string& Name() const { return name_; }
    void SetName(std::string name) { name_ = std::move(name); }

    // The object's own flag; it takes part only while every parent is active too.
    bool ActiveSelf() const { return activeSelf_; }
    bool ActiveInHierarchy() const;
    void SetActive(bool active);

    RectTransform& Rect() { return rect_; }
    const RectTransform& Rect() const { return rect_; }

    GameObject* Parent() const { return parent_; }
    const std::vector<std::unique_ptr<GameObject>>& Children() const { return children_; }
    GameObject* Child(std::size_t index) const { return index < children_.size() ? children_[index].get() : nullptr; }
    std::size_t ChildCount() const { return children_.size(); }

    // Adopts a child as the last (topmost) one; a live parent makes the child live.
    GameObject& AddChild(std::unique_ptr<GameObject> child);
    GameObject& CreateChild(std::string name) { return AddChild(std::make_unique<GameObject>(std::move(name))); }
    // Moves this object under another parent, as its last child.
    void SetParent(GameObject& newParent);
    void SetAsLastSibling();
    void SetAsFirstSibling();
    int SiblingIndex() const;

    // Finds a descendant by a '/'-separated path of names ("Board/Grid").
    GameObject* Find(std::string_view path) const;
    // The names from the root down to this object, '/'-separated.
    std::string Path() const;

    template <class T, class... Args>
    T& AddComponent(Args&&... args) {
        static_assert(std::is_base_of_v<Component, T>);
        auto component = std::make_unique<T>(std::forward<Args>(args)...);
        T& ref = *component;
        AttachComponent(std::move(component));
        return ref;
    }

    template <class T>
    T* GetComponent() const {
        for (const auto& component : components_) {
            if (auto* match = dynamic_cast<T*>(component.get())) return match;
        }
        return nullptr;
    }

    template <class T>
    std::vector<T*> GetComponents() const {
        std::vector<T*> found;
        for (const auto& component : components_) {
            if (auto* match = dynamic_cast<T*>(component.get())) found.push_back(match);
        }
        return found;
    }

    // Components of the type on this object and below, depth first in drawing order.
    template <class T>
    std::vector<T*> GetComponentsInChildren(bool includeInactive = false) const {
        std::vector<T*> found;
        CollectInChildren(found, includeInactive);
        return found;
    }

    template <class T>
    T* GetComponentInChildren(bool includeInactive = false) const {
        auto all = GetComponentsInChildren<T>(includeInactive);
        return all.empty() ? nullptr : all.front();
    }

    const std::vector<std::unique_ptr<Component>>& Components() const { return components_; }

    // The engine that runs this object; null until the object is placed in a scene.
    Engine* GetEngine() const { return engine_; }
    bool IsLive() const { return engine_ != nullptr; }
    bool IsDestroyed() const { return destroyed_; }
    // Expires when the object is destroyed; what Ref watches.
    std::weak_ptr<const int> LifeToken() const { return lifeToken_; }

    // Survives the loading of another scene (only meaningful on a root).
    bool dontDestroyOnLoad = false;
    // The scene that made this object (roots only).
    std::string sceneName;

private:
    friend class Engine;
    friend class Component;

    void AttachComponent(std::unique_ptr<Component> component);
    template <class T>
    void CollectInChildren(std::vector<T*>& found, bool includeInactive) const {
        if (!includeInactive && !ActiveInHierarchy()) return;
        for (const auto& component : components_) {
            if (auto* match = dynamic_cast<T*>(component.get())) found.push_back(match);
        }
        for (const auto& child : children_) child->CollectInChildren(found, includeInactive);
    }
    std::unique_ptr<GameObject> DetachChild(GameObject& child);
    void SetEngineRecursive(Engine* engine);
    void OnHierarchyActiveChanged(bool wasActive);

    std::string name_;
    bool activeSelf_ = true;
    bool destroyed_ = false;
    RectTransform rect_{*this};
    GameObject* parent_ = nullptr;
    Engine* engine_ = nullptr;
    std::vector<std::unique_ptr<GameObject>> children_;
    std::vector<std::unique_ptr<Component>> components_;
    std::shared_ptr<const int> lifeToken_ = std::make_shared<const int>(0);
};

// A reference to a component that reads as empty once its object is destroyed.
template <class T>
class Ref {
public:
    Ref() = default;
    Ref(T* component) : component_(component) {  // NOLINT: implicit on purpose, like a pointer
        if (component_) token_ = component_->gameObject().LifeToken();
    }
    T* get() const { return token_.expired() ? nullptr : component_; }
    T* operator->() const { return get(); }
    T& operator*() const { return *get(); }
    explicit operator bool() const { return get() != nullptr; }
    bool operator==(const Ref& other) const { return get() == other.get(); }

private:
    T* component_ = nullptr;
    std::weak_ptr<const int> token_;
};

}  // namespace engine
