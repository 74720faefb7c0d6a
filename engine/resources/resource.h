#pragma once

#include "engine/resources/resource_type.h"
#include "platform/core/object.h"

#include <string>

namespace OrvelEngine::ResourceSystem
{

/// What all resources have in common. A resource belongs to the manager of its type.
class IResource : public virtual Object
{
public:
    virtual ResourceType Type() const = 0;
    virtual std::string Key() const = 0;
    virtual bool Loaded() const = 0;
    /// Whether it was, or is being, loaded over several frames.
    virtual bool AsyncMode() const = 0;
    /// Seconds of real time since the application started.
    virtual float LoadStartTime() const = 0;
    virtual float LoadEndTime() const = 0;
};

/// Keeps the facts of `IResource` for the resource classes.
class ResourceBase : public virtual IResource
{
public:
    ResourceType Type() const override { return type; }
    std::string Key() const override { return key; }
    bool Loaded() const override { return loaded; }
    bool AsyncMode() const override { return asyncMode; }
    float LoadStartTime() const override { return loadStartTime; }
    float LoadEndTime() const override { return loadEndTime; }

    /// For whoever loads the resource.
    void MarkLoadStarted(bool async);
    void MarkLoaded();

protected:
    ResourceBase(ResourceType type, std::string key);

    void MarkUnloaded() { loaded = false; }

private:
    ResourceType type;
    std::string key;
    bool loaded = false;
    bool asyncMode = false;
    float loadStartTime = 0;
    float loadEndTime = 0;
};

} // namespace OrvelEngine::ResourceSystem
