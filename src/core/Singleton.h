#pragma once
// The base of the game's single-instance components. `Instance()` finds the one
// component of type T among the loaded objects, or makes one, and keeps it
// alive across scene loads. Once a T has been destroyed (the app is quitting),
// `Instance()` answers null for the rest of the run.

#include <cxxabi.h>

#include <cstdlib>
#include <memory>
#include <mutex>
#include <string>
#include <typeinfo>

#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/RunScoped.h"

namespace tessaly {

template <class T>
class Singleton : public engine::Component {
public:
    static T* Instance() {
        Holder& state = CurrentState();
        if (state.applicationIsQuitting) return nullptr;
        std::lock_guard<std::mutex> guard(Lock());
        if (T* held = state.instance.get()) return held;

        engine::Engine* engine = engine::Engine::Current();
        if (!engine) return nullptr;
        const auto found = engine->FindObjectsOfType<T>();
        if (found.size() > 1) {
            // Several exist: the first stays the instance, as it is.
            state.instance = found.front();
        } else if (found.empty()) {
            auto object = std::make_unique<engine::GameObject>("(singleton) " + TypeName());
            T& created = object->AddComponent<T>();
            engine::GameObject& placed = engine->AddRoot(std::move(object));
            engine->DontDestroyOnLoad(placed);
            state.instance = &created;
        } else {
            state.instance = found.front();
            engine->DontDestroyOnLoad(found.front()->gameObject());
        }
        return state.instance.get();
    }

    void OnDestroy() final {
        CurrentState().applicationIsQuitting = true;
        OnSingletonDestroy();
    }

protected:
    // What a derived class would have done in OnDestroy.
    virtual void OnSingletonDestroy() {}

private:
    struct Holder {
        engine::Ref<T> instance;
        bool applicationIsQuitting = false;
    };

    static Holder& CurrentState() {
        static engine::RunScoped<Holder> state;
        return state.Get();
    }

    static std::mutex& Lock() {
        static std::mutex lock;
        return lock;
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

}  // namespace tessaly
