/*
 * Declares the concrete managers: four of sprite groups, which differ only in the resource type
 * and the interface they serve, and one of single sprites. All share the loading and counting of
 * `GraphResManagerBase` and fill in its hooks, which create the resource, choose whether its
 * messages are shown and react to the end of a load.
 */
#pragma once

#include "engine/resources/graphics/graph_res_manager_base.h"

#include <map>

namespace OrvelEngine::ResourceSystem
{

/// A manager of sprite groups.
class GraphResManagerGeneric : public GraphResManagerBase
{
public:
    bool HasResource(const std::string& key, const Recipient& recipient = {}) const override;
    std::vector<std::string> GetKeys() const override;
    void SubscribeToResourceLoadEnd(const std::string& key, const LoadEndAction& action) override;
    void UnsubscribeFromResourceLoadEnd(const std::string& key, const LoadEndAction& action) override;

protected:
    // Protected, so a group manager exists only through a derived class that fixes its type. That
    // type decides both what `GetKeys` lists and what kind of resource is created.
    explicit GraphResManagerGeneric(ResourceType resourceType);

private:
    std::shared_ptr<GraphResourceAbstract> CreateResourceInstance(const std::string& key) const override;
    // Groups report their own errors even when the caller asked for no log.
    bool ShowsResourceLog(bool /*showLog*/) const override { return true; }
    void OnLoadEnd(const std::string& key) override;

    /// Unlike the groups themselves, these are found by the exact spelling of the key.
    std::map<std::string, OrvelEvent<const std::string&>> loadEndEvents;
};

// One `GraphResource` class implements the interfaces of all four kinds, so a group manager needs
// no factory of its own.
class GraphAnimResManager final : public GraphResManagerGeneric, public IResManager<IGraphAnimResource>
{
public:
    GraphAnimResManager() : GraphResManagerGeneric(ResourceType::Anim) {}
};

// `GraphSpriteResManager::GetKeys` lists the keys of this same type.
class GraphSceneResManager final : public GraphResManagerGeneric, public IResManager<IGraphSceneResource>
{
public:
    GraphSceneResManager() : GraphResManagerGeneric(ResourceType::SceneSprite) {}
};

class GraphUiResManager final : public GraphResManagerGeneric, public IResManager<IGraphUiResource>
{
public:
    GraphUiResManager() : GraphResManagerGeneric(ResourceType::UISprite) {}
};

// Groups of this type are loaded without a layout list, so their `Layout` is null.
class GraphParticleSystemManager final : public GraphResManagerGeneric, public IResManager<IGraphParticleSystemResource>
{
public:
    GraphParticleSystemManager() : GraphResManagerGeneric(ResourceType::ParticleSprite) {}
};

/// The manager of single sprites. It keeps their keys in lower case.
class GraphSpriteResManager final : public GraphResManagerBase, public IGraphSpriteResManager
{
public:
    GraphSpriteResManager();

    bool HasResource(const std::string& key, const Recipient& recipient = {}) const override;
    /// The scene sprite groups, since single sprites are not listed.
    std::vector<std::string> GetKeys() const override;

    bool HasGroup(const std::string& group) const override;
    bool UnLoadResourceByGroup(const std::string& group, const Recipient& recipient, bool force = false,
                               bool showLog = true) override;
    // With an empty recipient the list is not filtered by holder. The keys come back in full and
    // in lower case, ready to be passed to `UnLoadResource`.
    std::optional<std::vector<std::string>> GetGroupKeys(const std::string& group, const Recipient& recipient = {},
                                                         bool showLog = true) const override;

private:
    std::shared_ptr<GraphResourceAbstract> CreateResourceInstance(const std::string& key) const override;
    // Single sprites follow the caller's wish, unlike groups.
    bool ShowsResourceLog(bool showLog) const override { return showLog; }
};

} // namespace OrvelEngine::ResourceSystem
