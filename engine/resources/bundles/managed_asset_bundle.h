#pragma once

#include "engine/resources/bundles/text_asset.h"
#include "platform/core/callback.h"
#include "platform/routines/routine.h"
#include "platform/text/maps.h"

#include <memory>
#include <string>
#include <type_traits>
#include <vector>

namespace Platform
{
class AudioClip;
class Font;
class Shader;
class Template;
class Texture;
} // namespace Platform

namespace OrvelEngine::ResourceSystem
{

class StreamedEntry;
class ZipPack;

/// One asset bundle with its reference count. A bundle is a ZIP file whose entry names are asset paths. Any asset
/// can be loaded as a TextAsset, or as a StreamedEntry to be read a part at a time; ".template" and ".scene" as a
/// Template, ".ogg" as an AudioClip, ".ttf" as a Font, ".shader" as a Shader and ".png" as a Texture.
class ManagedAssetBundle : public virtual Object
{
public:
    ManagedAssetBundle(std::string name, std::string pathName, std::vector<std::string> dependencies,
                       Callback<bool()> canUnload, Callback<void(ManagedAssetBundle&)> onUnload);

    const std::string& Name() const { return name; }
    const std::string& PathName() const { return pathName; }
    const std::vector<std::string>& Dependencies() const { return dependencies; }
    int RefsCount() const { return refsCount; }

    /// Opens the file unless it is open, and adds a reference.
    bool Load();
    Routine<bool> LoadAsync();

    /// Drops a reference and leaves the bundle open, even at zero. Only a call that finds no reference closes it,
    /// if that is permitted, and only then is the answer true. A closed bundle cannot be opened again.
    bool Unload();
    /// Closes it whoever holds it, and tells nobody.
    void ForceUnload();

    /// Null when the bundle holds no such asset, or a damaged one.
    template <class T>
    std::shared_ptr<T> LoadAsset(const std::string& assetPath)
    {
        return CheckOpen() ? Decode(assetPath, std::type_identity<std::remove_const_t<T>>()) : nullptr;
    }

    /// Reading one asset of an open bundle is cheap, so this does not wait, but for a sound, whose stream's headers
    /// are read on a worker, and a template not parsed yet, which is parsed on one: those come in a later frame.
    template <class T>
    Routine<std::shared_ptr<T>> LoadAssetAsync(std::string assetPath)
    {
        if constexpr (std::is_same_v<std::remove_const_t<T>, AudioClip>)
        {
            co_return co_await DecodeSoundAsync(std::move(assetPath));
        }
        else if constexpr (std::is_same_v<std::remove_const_t<T>, Template>)
        {
            co_return co_await DecodeTemplateAsync(std::move(assetPath));
        }
        else
        {
            co_return LoadAsset<T>(assetPath);
        }
    }

private:
    bool CheckAlive() const;
    bool CheckOpen() const;
    bool OpenAndCount();
    void Close();

    std::shared_ptr<TextAsset> Decode(const std::string& assetPath, std::type_identity<TextAsset>) const;
    std::shared_ptr<const StreamedEntry> Decode(const std::string& assetPath, std::type_identity<StreamedEntry>) const;
    std::shared_ptr<Template> Decode(const std::string& assetPath, std::type_identity<Template>);
    std::shared_ptr<AudioClip> Decode(const std::string& assetPath, std::type_identity<AudioClip>) const;
    Routine<std::shared_ptr<AudioClip>> DecodeSoundAsync(std::string assetPath) const;
    Routine<std::shared_ptr<Template>> DecodeTemplateAsync(std::string assetPath);
    std::shared_ptr<Font> Decode(const std::string& assetPath, std::type_identity<Font>) const;
    std::shared_ptr<Shader> Decode(const std::string& assetPath, std::type_identity<Shader>) const;
    std::shared_ptr<Texture> Decode(const std::string& assetPath, std::type_identity<Texture>) const;

    std::string name;
    std::string pathName;
    std::vector<std::string> dependencies;
    Callback<bool()> canUnload;
    Callback<void(ManagedAssetBundle&)> onUnload;

    std::shared_ptr<ZipPack> pack;
    /// Parsed once, and kept until the bundle closes.
    IgnoreCaseMap<std::shared_ptr<Template>> templates;
    int refsCount = 0;
    bool loading = false;
    bool destroyed = false;
};

} // namespace OrvelEngine::ResourceSystem
