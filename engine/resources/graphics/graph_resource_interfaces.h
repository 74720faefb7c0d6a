#pragma once

#include "engine/resources/graphics/loaded_sprite.h"
#include "engine/resources/res_manager.h"
#include "platform/text/maps.h"

#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

// What the users of sprite groups and single sprites see of them.

namespace OrvelEngine::ResourceSystem
{

/// Item names and their positions, in world units.
using LayoutPositions = IgnoreCaseMap<Vector2>;
using LoadedSpritesMap = IgnoreCaseMap<std::shared_ptr<LoadedSprite>>;

class IGraphLayoutResource : public virtual IResource
{
public:
    using BaseResource = IResource;

    /// Null when the group has no layout list. It lasts until the resource is unloaded.
    virtual const LayoutPositions* Layout() const = 0;
};

class IGraphResource : public virtual IGraphLayoutResource
{
public:
    using BaseResource = IGraphLayoutResource;

    /// The profile of the pack that was read.
    virtual std::shared_ptr<const GraphProfile> LoadedProfile() const = 0;
};

/// A named set of sprites. Names ignore case.
class IGraphGroupResource : public virtual IGraphResource
{
public:
    using BaseResource = IGraphResource;

    /// Null for a name that is not there. A group still loading over frames finishes loading first.
    virtual std::shared_ptr<LoadedSprite> GetLoadedSprite(std::string_view spriteName, bool showLog = true) const = 0;
    /// These log nothing, and see what has been built so far.
    virtual std::shared_ptr<LoadedSprite> TryGetLoadedSprite(std::string_view spriteName) const = 0;
    virtual std::shared_ptr<Sprite> TryGetSprite(std::string_view spriteName) const = 0;
    /// In the order of the sprite lists.
    virtual const LoadedSpritesMap& LoadedSprites() const = 0;
};

class IGraphAnimResource : public virtual IGraphGroupResource
{
public:
    using BaseResource = IGraphGroupResource;
};

class IGraphSceneResource : public virtual IGraphGroupResource
{
public:
    using BaseResource = IGraphGroupResource;
};

class IGraphUiResource : public virtual IGraphGroupResource
{
public:
    using BaseResource = IGraphGroupResource;
};

class IGraphParticleSystemResource : public virtual IGraphGroupResource
{
public:
    using BaseResource = IGraphGroupResource;
};

/// One sprite with a texture of its own, loaded by the key "group:name". Its `Key` is the name alone.
class IGraphSpriteResource : public virtual IGraphResource
{
public:
    using BaseResource = IGraphResource;

    virtual std::string FullKey() const = 0;
    virtual std::shared_ptr<LoadedSprite> GetLoadedSprite() const = 0;
    /// Where the group's layout list puts the sprite, if it does.
    virtual std::optional<Vector2> Position() const = 0;
};

/// The manager of single sprites, which can also address all the loaded sprites of one group.
class IGraphSpriteResManager : public virtual IResManager<IGraphSpriteResource>
{
public:
    virtual bool HasGroup(const std::string& group) const = 0;
    /// Unloads those of the group's sprites that the recipient holds; all of them for no recipient.
    virtual bool UnLoadResourceByGroup(const std::string& group, const Recipient& recipient, bool force = false,
                                       bool showLog = true) = 0;
    /// Nothing when `group` is not a group name.
    virtual std::optional<std::vector<std::string>> GetGroupKeys(const std::string& group,
                                                                 const Recipient& recipient = {},
                                                                 bool showLog = true) const = 0;
};

} // namespace OrvelEngine::ResourceSystem
