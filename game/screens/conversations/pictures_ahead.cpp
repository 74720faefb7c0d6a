/*
 * Keeps a list of held pictures in step with what Fetch is asked for, and loads the new ones
 * through a single routine. Fetch stops that routine before it changes the list, drops what is no
 * longer wanted, appends what is new and starts LoadInTurn again from the front. LoadInTurn marks
 * an entry as started before loading it, and both the release in Fetch and IsLoading go by that
 * mark.
 */
#include "game/screens/conversations/pictures_ahead.h"

#include "engine/core/routine_starter.h"
#include "engine/resources/catalogue/res_paths_provider.h"
#include "engine/resources/composite_key.h"
#include "engine/resources/res_manager_provider.h"
#include "game/screens/conversations/portrait.h"
#include "platform/text/strings.h"

#include <algorithm>

namespace Game::Windows
{

namespace
{

using ResourceSystem::CompositeKey;
using ResourceSystem::IResManager;
using ResourceSystem::IResource;

/// The catalogue lists a single sprite by its group.
bool IsListed(ResourceSystem::ResourceType type, const std::string& key)
{
    return ResourceSystem::ResPathsProvider::Instance().HasResourcePath(
        type, CompositeKey::HasDelimiter(key) ? CompositeKey(key).GroupName() : key);
}

} // namespace

PicturesAhead::~PicturesAhead()
{
    // Empty keys match nothing held, so this stops the loads and unloads all that was started.
    Fetch({});
}

void PicturesAhead::Fetch(const PhrasePictures& pictures)
{
    // LoadInTurn walks the list by index, so it must not be waiting halfway through while entries
    // are erased or added.
    loading.Stop();
    using ResourceSystem::ResourceType;
    struct Wanted
    {
        IResManager<IResource>* manager;
        ResourceType type;
        const std::string& key;
    };
    const std::vector<Wanted> wanted{
        {ResourceSystem::ResManagerProvider::Get(ResourceType::Sprite), ResourceType::Sprite, pictures.placeKey},
        {&Common::PortraitGroups(), ResourceType::UISprite, pictures.portraitGroup}};
    const auto isWanted = [&wanted](const Held& picture) {
        return std::ranges::any_of(wanted, [&picture](const Wanted& want) {
            return want.manager == picture.manager && Strings::EqualsIgnoreCase(want.key, picture.key);
        });
    };
    for (auto picture = held.begin(); picture != held.end();)
    {
        if (isWanted(*picture))
        {
            ++picture;
            continue;
        }
        picture->load.Stop();
        // An entry still waiting its turn has asked the manager for nothing, so it has nothing to
        // unload.
        if (picture->started)
        {
            picture->manager->UnLoadResource(picture->key, this, false, false);
        }
        picture = held.erase(picture);
    }

    for (const auto& [manager, type, key] : wanted)
    {
        const bool isHeld = std::ranges::any_of(held, [&](const Held& picture) {
            return picture.manager == manager && Strings::EqualsIgnoreCase(picture.key, key);
        });
        if (key.empty() || !manager || isHeld || !IsListed(type, key))
        {
            continue;
        }
        held.push_back({manager, key, {}});
    }
    if (!held.empty())
    {
        loading = RoutineStarter::StartRoutine(LoadInTurn());
    }
}

bool PicturesAhead::IsLoading() const
{
    // A waiting entry counts as loading; one whose load has ended does not, whether or not it
    // succeeded.
    return std::ranges::any_of(held, [](const Held& picture) { return !picture.started || picture.load.IsRunning(); });
}

Routine<> PicturesAhead::LoadInTurn()
{
    for (std::size_t index = 0; index < held.size(); ++index)
    {
        if (!held[index].started)
        {
            Held& picture = held[index];
            picture.started = true;
            picture.load =
                RoutineStarter::StartRoutine(picture.manager->LoadResourceAsync(picture.key, this, false, false));
        }
        // A load that another one started runs on, and is awaited too.
        const RoutineHandle load = held[index].load;
        co_await load;
    }
}

} // namespace Game::Windows
