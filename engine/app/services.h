#pragma once

#include "engine/core/container.h"
#include "engine/core/disposable.h"

#include <memory>
#include <utility>

namespace OrvelEngine
{
/// Makes a service and hands it to the container, which keeps it alive.
template <class Interface, class Service, class... Args>
Service* AddService(Args&&... args)
{
    const auto service = std::make_shared<Service>(std::forward<Args>(args)...);
    Container::Register<Interface>(service);
    return service.get();
}

template <class Service>
void DisposeIfRegistered()
{
    if (auto* service = dynamic_cast<IDisposable*>(Container::TryGet<Service>()))
    {
        service->Dispose();
    }
}
} // namespace OrvelEngine
