#include "engine/core/app_langs.h"

#include "engine/core/logger.h"
#include "platform/json/json_mapper.h"
#include "platform/os/device.h"

#include <algorithm>

namespace OrvelEngine
{
namespace
{

struct Culture
{
    Language language;
    std::string_view code;
};

constexpr Culture Cultures[] = {
    {Language::English, "en-US"}, {Language::French, "fr-FR"},  {Language::German, "de-DE"},
    {Language::Italian, "it-IT"}, {Language::Dutch, "nl-NL"},   {Language::Portuguese, "pt-BR"},
    {Language::Russian, "ru-RU"}, {Language::Spanish, "es-ES"}, {Language::Swedish, "sv-SE"},
    {Language::Turkish, "tr-TR"},
};

struct State
{
    std::optional<AppLangsDefault> langsContainer;
    std::string systemLanguageStr;
    std::string langCode;
    bool isLangInternal = false;
    bool isLangForced = false;
};

State state;
AppLangs::AssetReader assetReader = nullptr;

/// The state, once a language has been chosen.
State& Chosen()
{
    if (state.langCode.empty())
    {
        AppLangs::UpdateLangCode(false);
    }
    return state;
}

AppLangsDefault LoadLangsContainer()
{
    const std::optional<std::string> asset = assetReader ? assetReader("AppLangs") : std::nullopt;
    if (!asset)
    {
        return {};
    }
    Result<AppLangsDefault> container = FromJsonText<AppLangsDefault>(*asset);
    if (!container)
    {
        throw std::invalid_argument("Can't load AppLangs asset! " + container.Error());
    }
    return *container;
}

/// A language that has no culture code goes by its ISO code.
std::string ReadDeviceLanguageName()
{
    const std::string isoCode = Device::LanguageCode();
    const auto* culture =
        std::ranges::find_if(Cultures, [&](const Culture& c) { return c.code.starts_with(isoCode + '-'); });
    return culture == std::end(Cultures) ? isoCode : EnumName(culture->language);
}

} // namespace

void AppLangsDefault::MapJson(JsonMapper& json)
{
    json.Member("supportedLangCodes", supportedLangCodes);
}

void AppLangs::Init()
{
    UpdateLangCode(true);
}

void AppLangs::UpdateLangCode(bool showInfo)
{
    const std::string candidate = GetCultureFromLanguage(SystemLanguage()).value_or(InternalLangCode());
    state.isLangForced = std::ranges::count(SupportedLangCodes(), candidate) == 0;
    state.langCode = state.isLangForced ? InternalLangCode() : candidate;
    state.isLangInternal = state.langCode == InternalLangCode();

    if (showInfo && state.isLangForced)
    {
        EngineLog.WarningFormat("App language is set to: '{0}' (forced)", state.langCode);
    }
    else if (showInfo)
    {
        EngineLog.InfoFormat("App language is set to: '{0}'", state.langCode);
    }
}

const std::string& AppLangs::LangCode()
{
    return Chosen().langCode;
}

bool AppLangs::IsLangInternal()
{
    return Chosen().isLangInternal;
}

void AppLangs::SetIsLangInternal(bool value)
{
    Chosen().isLangInternal = value;
}

bool AppLangs::IsLangForced()
{
    return Chosen().isLangForced;
}

void AppLangs::SetIsLangForced(bool value)
{
    Chosen().isLangForced = value;
}

const std::vector<std::string>& AppLangs::SupportedLangCodes()
{
    return LangsContainer().supportedLangCodes;
}

const AppLangsDefault& AppLangs::LangsContainer()
{
    if (!state.langsContainer)
    {
        state.langsContainer = LoadLangsContainer();
    }
    return *state.langsContainer;
}

void AppLangs::SetLangsContainer(AppLangsDefault container)
{
    state.langsContainer = std::move(container);
}

const std::string& AppLangs::SystemLanguageStr()
{
    if (state.systemLanguageStr.empty())
    {
        state.systemLanguageStr = ReadDeviceLanguageName();
    }
    return state.systemLanguageStr;
}

Language AppLangs::SystemLanguage()
{
    return ParseEnum<Language>(SystemLanguageStr()).value_or(Language::Unknown);
}

std::optional<std::string> AppLangs::GetCultureFromLanguage(Language language)
{
    const auto* culture = std::ranges::find(Cultures, language, &Culture::language);
    return culture == std::end(Cultures) ? std::nullopt : std::optional<std::string>(culture->code);
}

void AppLangs::SetAssetReader(AssetReader reader)
{
    assetReader = reader;
}

void AppLangs::Reset()
{
    state = {};
}

} // namespace OrvelEngine
