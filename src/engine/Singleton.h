#pragma once
// The one way to make a single-instance component. `T::Instance()` answers the
// one T of the run; how it comes to be depends on its kind:
//  - MadeOnDemand: found among the loaded objects, or made when first asked
//    for, and kept across scene loads. Once it has been destroyed (the app is
//    quitting), Instance() answers null for the rest of the run.
//  - KeptAcrossScenes: a scene places it; the first to wake up is the instance
//    and is kept across scene loads, a later one removes itself.
//  - OfTheScene: a scene places it; the latest to wake up is the instance
//    until it is destroyed with its scene.
// The placed kinds call ClaimInstance() when they wake up and answer null
// before that and once they are gone.

#include <cxxabi.h>

#include <cstdlib>
#include <memory>
#include <mutex>
#include <string>
#include <typeinfo>

#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/RunScoped.h"

namespace engine {

enum class InstanceKind { MadeOnDemand, KeptAcrossScenes, OfTheScene };

template <class T, InstanceKind kind = InstanceKind::MadeOnDemand>
class Singleton : public Component {
public:
    static T* Instance() {
        Holder& state = CurrentState();
        if constexpr (kind != InstanceKind::MadeOnDemand) {
            return state.instance.get();
        } else {
            if (state.applicationIsQuitting) return nullptr;
            std::lock_guard<std::mutex> guard(Lock());
            if (T* held = state.instance.get()) return held;
            return FindOrMake(state);
        }
    }

    void OnDestroy() final {
        Holder& state = CurrentState();
        if constexpr (kind == InstanceKind::MadeOnDemand) {
            state.applicationIsQuitting = true;
        } else if (state.instance.get() == this) {
            state.instance = {};
        }
        OnSingletonDestroy();
    }

protected:
    // For the placed kinds, from Awake: whether this component is now the
    // instance. A duplicate of a kind kept across scenes removes itself and answers false.
    bool ClaimInstance() {
        static_assert(kind != InstanceKind::MadeOnDemand, "an instance made on demand claims itself");
        Holder& state = CurrentState();
        T* self = static_cast<T*>(this);
        if constexpr (kind == InstanceKind::KeptAcrossScenes) {
            if (T* held = state.instance.get(); held && held != self) {
                engine().Destroy(gameObject());
                return false;
            }
            state.instance = self;
            engine().DontDestroyOnLoad(gameObject());
        } else {
            state.instance = self;
        }
        return true;
    }

    // What a derived class would have done in OnDestroy.
    virtual void OnSingletonDestroy() {}

private:
    struct Holder {
        Ref<T> instance;
        bool applicationIsQuitting = false;
    };

    static Holder& CurrentState() {
        static RunScoped<Holder> state;
        return state.Get();
    }

    static std::mutex& Lock() {
        static std::mutex lock;
        return lock;
    }

    static T* FindOrMake(Holder& state) {
        Engine* current = Engine::Current();
        if (!current) return nullptr;
        const auto found = current->FindObjectsOfType<T>();
        if (found.size() > 1) {
            // Several exist: the first stays the instance, as it is.
            state.instance = found.front();
        } else if (found.empty()) {
            auto object = std::make_unique<GameObject>("(singleton) " + TypeName());
            T& created = object->template AddComponent<T>();
            GameObject& placed = current->AddRoot(std::move(object));
            current->DontDestroyOnLoad(placed);
            state.instance = &created;
        } else {
            state.instance = found.front();
            current->DontDestroyOnLoad(found.front()->gameObject());
        }
        return state.instance.get();
    }

    // The class name without its namespace ("PlayerData").
    static std::string TypeName() {
        int status = 0;
        std::unique_ptr<char, void (*)(void*)> demangled(
            abi::__cxa_demangle(typeid(T).name(), nullptr, nullptr, &status), std::free);
        std::string name = status == 0 && demangled ? demangled.get() : typeid(T).name();
        const std::size_t colons = name.rfind("::");
        return colons == std::string::npos ? name : name.substr(colons + 2);
    }
};

}  // namespace engine
