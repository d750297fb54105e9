/*
 * Maintains a tree in which each parent owns its children and a child points back at its parent
 * without owning it. An object takes part only if it and all its ancestors are active, so changes
 * to the flag or the parent compare that combined state before and after, and tell the engine only
 * when it flips. The engine pointer spreads down a whole subtree when it is attached below a live
 * parent.
 */
#include "engine/GameObject.h"

#include <algorithm>

#include "engine/Engine.h"

namespace engine {

GameObject::GameObject(std::string name) : name_(std::move(name)) {}

GameObject::~GameObject() {
    // Children go before components, so no child outlives what its parent owns.
    children_.clear();
    components_.clear();
}

bool GameObject::ActiveInHierarchy() const {
    if (!activeSelf_ || destroyed_) return false;
    return parent_ ? parent_->ActiveInHierarchy() : true;
}

void GameObject::SetActive(bool active) {
    if (activeSelf_ == active) return;
    // Under an inactive parent both readings are false, so the flag is stored but the engine hears
    // nothing.
    const bool wasActive = ActiveInHierarchy();
    activeSelf_ = active;
    const bool isActive = ActiveInHierarchy();
    if (!engine_ || wasActive == isActive) return;
    if (isActive) {
        engine_->OnActivated(*this);
    } else {
        engine_->OnDeactivated(*this);
    }
}

GameObject& GameObject::AddChild(std::unique_ptr<GameObject> child) {
    GameObject& ref = *child;
    child->parent_ = this;
    children_.push_back(std::move(child));
    if (engine_ && !ref.engine_) {
        // The whole subtree gets its engine before OnActivated runs, so descendants are already
        // live by then.
        ref.SetEngineRecursive(engine_);
        if (ref.ActiveInHierarchy()) engine_->OnActivated(ref);
    }
    return ref;
}

// Hands ownership to the caller and clears only the parent link; the engine pointer stays. Gives
// nullptr if the object is not a direct child.
std::unique_ptr<GameObject> GameObject::DetachChild(GameObject& child) {
    auto found = std::find_if(children_.begin(), children_.end(), [&](const auto& c) { return c.get() == &child; });
    if (found == children_.end()) return nullptr;
    std::unique_ptr<GameObject> owned = std::move(*found);
    children_.erase(found);
    owned->parent_ = nullptr;
    return owned;
}

void GameObject::SetParent(GameObject& newParent) {
    // A root is left where it is, as there is no parent to take the owning pointer from.
    if (!parent_ || parent_ == &newParent) return;
    const bool wasActive = ActiveInHierarchy();
    // Until it is pushed into the new parent's list, this local is the sole owner of the object
    // whose method is running.
    std::unique_ptr<GameObject> self = parent_->DetachChild(*this);
    parent_ = &newParent;
    newParent.children_.push_back(std::move(self));
    if (!engine_ && newParent.engine_) SetEngineRecursive(newParent.engine_);
    const bool isActive = ActiveInHierarchy();
    if (engine_ && wasActive != isActive) {
        if (isActive)
            engine_->OnActivated(*this);
        else
            engine_->OnDeactivated(*this);
    }
}

int GameObject::SiblingIndex() const {
    if (!parent_) return 0;
    const auto& siblings = parent_->children_;
    for (std::size_t i = 0; i < siblings.size(); ++i) {
        if (siblings[i].get() == this) return static_cast<int>(i);
    }
    return 0;
}

void GameObject::SetAsLastSibling() {
    if (!parent_) return;
    auto& siblings = parent_->children_;
    auto found = siblings.begin() + SiblingIndex();
    // Shifts the later siblings down by one and keeps their order: moving B in A B C D gives A C D
    // B.
    std::rotate(found, found + 1, siblings.end());
}

void GameObject::SetAsFirstSibling() {
    if (!parent_) return;
    auto& siblings = parent_->children_;
    auto found = siblings.begin() + SiblingIndex();
    // The mirror case: moving C in A B C D gives C A B D.
    std::rotate(siblings.begin(), found, found + 1);
}

// Walks one name per round: "Board/Grid" looks for Board among the children, then Grid among
// Board's. The first of several equal names wins, inactive objects are found too, an empty path
// returns this object, and a name without a match ends the walk with nullptr.
GameObject* GameObject::Find(std::string_view path) const {
    const GameObject* current = this;
    while (!path.empty() && current) {
        const std::size_t slash = path.find('/');
        const std::string_view name = path.substr(0, slash);
        const GameObject* next = nullptr;
        for (const auto& child : current->children_) {
            if (child->name_ == name) {
                next = child.get();
                break;
            }
        }
        current = next;
        path = slash == std::string_view::npos ? std::string_view{} : path.substr(slash + 1);
    }
    return const_cast<GameObject*>(current);
}

std::string GameObject::Path() const { return parent_ ? parent_->Path() + "/" + name_ : name_; }

void GameObject::AttachComponent(std::unique_ptr<Component> component) {
    Component& ref = *component;
    // Owner and list are set before the engine is told, so OnComponentAdded sees the component in
    // place. Without an engine, no call is made here.
    ref.owner_ = this;
    components_.push_back(std::move(component));
    if (engine_) engine_->OnComponentAdded(ref);
}

void GameObject::SetEngineRecursive(Engine* engine) {
    engine_ = engine;
    for (auto& child : children_) child->SetEngineRecursive(engine);
}

}  // namespace engine
