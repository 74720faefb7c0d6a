/*
 * Finds the Text of its node on creation, works out the locale group and shows the string that
 * LocaleManager gives for that group and the key. InitTextComponent closes the search for the
 * Text, so later calls use the stored result, even if it is null.
 */
#include "engine/ui/widgets/localized_text.h"

#include "engine/core/logger.h"
#include "engine/persistence/locale/editor_locale_group_helper.h"
#include "engine/persistence/locale/locale_group_owner.h"
#include "engine/persistence/locale/locale_manager.h"
#include "platform/types/type.h"

namespace OrvelEngine
{

void LocalizedText::Describe(Type<LocalizedText>& type)
{
    type.Base<Component>()
        .Field("_key", &LocalizedText::key)
        .Field("_group", &LocalizedText::group)
        .Property("LocKey", &LocalizedText::LocKey)
        .Property("LocGroup", &LocalizedText::LocGroup)
        .Property("TextComponent", &LocalizedText::TextComponent)
        .Method("SetText", &LocalizedText::SetText);
}

std::string LocalizedText::LocGroup() const
{
    if (!group.empty())
    {
        return group;
    }
    if (const auto* owner = GetComponentInParent<ILocaleGroupOwner>(true))
    {
        return owner->LocaleGroupName();
    }
    // Last resort: climbs to the node without a parent and uses its name, so renaming that node
    // changes the group.
    const Node* root = &GetNode();
    while (root->Parent())
    {
        root = root->Parent();
    }
    return root->Name();
}

Text* LocalizedText::TextComponent()
{
    // Until flagInit is set, a failed search is repeated on the next call. Afterwards, a Text
    // added later isn't picked up.
    if (!flagInit && !textComponent)
    {
        textComponent = GetComponent<Text>();
    }
    return textComponent;
}

bool LocalizedText::InitTextComponent()
{
    // Must come before flagInit is set, or TextComponent would not search at all.
    hasTextComponent = TextComponent() != nullptr;
    flagInit = true;
    if (!hasTextComponent)
    {
        ConsoleLogger(typeid(*this)).Error("Couldn't find any Text component!");
    }
    return hasTextComponent;
}

void LocalizedText::SetText(std::string_view text)
{
    if (Text* shown = TextComponent())
    {
        shown->SetText(text);
    }
}

void LocalizedText::Reset()
{
    // Without a helper, the group keeps its value.
    if (const auto* helper = GetComponentInParent<EditorLocaleGroupHelper>(true))
    {
        group = helper->group;
    }
}

void LocalizedText::OnCreate()
{
    // InitTextComponent stands first so that it runs even when there is nothing to localise. A key
    // alone is enough, as LocGroup then derives the group.
    if (InitTextComponent() && !(key.empty() && group.empty()))
    {
        SetText(Ref(LocaleManager::Instance())->GetString(LocGroup(), key));
    }
}

} // namespace OrvelEngine
