/*
 * Chooses the back-ends the services talk to. Current prefers the registered platforms and
 * otherwise creates desktop ones on demand, keeping them for later calls. Register keeps only the
 * pointer, so the registered object must outlive its use.
 */
#include "services/ServicePlatforms.h"

#include <memory>

#include "engine/Engine.h"
#include "engine/RunScoped.h"
#include "services/DesktopServices.h"

namespace tessaly {

namespace {

engine::RunScoped<const ServicePlatforms*>& Registered() {
    static engine::RunScoped<const ServicePlatforms*> platforms{nullptr};
    return platforms;
}

// Made on first use in a run; no address and no data folder, so no thread outlives the run.
engine::RunScoped<std::shared_ptr<DesktopServices>>& Local() {
    static engine::RunScoped<std::shared_ptr<DesktopServices>> local;
    return local;
}

}  // namespace

const ServicePlatforms& ServicePlatforms::Current() {
    if (const ServicePlatforms* registered = Registered().Get()) return *registered;
    std::shared_ptr<DesktopServices>& local = Local().Get();
    if (!local) {
        // With no engine the caller gets a set of null pointers. It is not kept in local, so a
        // later call with an engine still creates the desktop services.
        static const ServicePlatforms none;
        engine::Engine* engine = engine::Engine::Current();
        if (!engine) return none;
        DesktopServiceOptions options;
        options.registerAsCurrent = false;
        local = std::make_shared<DesktopServices>(*engine, options);
    }
    return local->Platforms();
}

void ServicePlatforms::Register(const ServicePlatforms* platforms) { Registered().Set(platforms); }

}  // namespace tessaly
