#pragma once

#include "engine/core/vocabulary.h"

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace Platform
{
class JsonMapper;
}

namespace OrvelEngine
{

/// The device languages that have a culture code.
enum class Language
{
    Unknown,
    English,
    French,
    German,
    Italian,
    Dutch,
    Portuguese,
    Russian,
    Spanish,
    Swedish,
    Turkish,
};

/// The languages the content is shipped in; read from the built-in asset "AppLangs".
struct AppLangsDefault
{
    /// The language the content is authored in.
    static constexpr std::string_view InternalLangCode = "en-US";

    std::vector<std::string> supportedLangCodes{std::string(InternalLangCode)};

    void MapJson(JsonMapper& json);
};

/// The language the application runs in, chosen from the device language and the supported ones. Main thread only.
class AppLangs
{
public:
    /// Chooses the language again and logs the choice.
    static void Init();
    static void UpdateLangCode(bool showInfo);

    /// A culture code such as "de-DE".
    static const std::string& LangCode();
    static std::string InternalLangCode() { return std::string(AppLangsDefault::InternalLangCode); }
    static bool IsLangInternal();
    static void SetIsLangInternal(bool value);
    /// The device language has a code, but the content does not support it.
    static bool IsLangForced();
    static void SetIsLangForced(bool value);
    static const std::vector<std::string>& SupportedLangCodes();

    /// Read from the built-in asset "AppLangs" on first use; without a reader, or without the asset, only the
    /// internal language.
    static const AppLangsDefault& LangsContainer();
    /// Takes effect at the next `UpdateLangCode`.
    static void SetLangsContainer(AppLangsDefault container);

    /// Reads a built-in asset's text; the resources install theirs.
    using AssetReader = std::optional<std::string> (*)(std::string_view path);
    static void SetAssetReader(AssetReader reader);

    /// The device language's English name, read once.
    static const std::string& SystemLanguageStr();
    static Language SystemLanguage();
    static std::optional<std::string> GetCultureFromLanguage(Language language);

    /// Forgets everything, as a new process would. A soft restart does not do this.
    static void Reset();
};

} // namespace OrvelEngine
