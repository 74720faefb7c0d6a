/*
 * Draws a count on a node and keeps a badge handler informed of it. On creation a badge settles
 * its name, hooks up the tap, draws zero and then registers; later changes go through SetValue,
 * which stores, draws and reports them. A tap takes the same path with zero. BadgeMultiple instead
 * registers and unregisters as scenes change, matching them by name.
 */
#include "engine/ui/badges/badge.h"

#include "engine/core/container.h"
#include "engine/core/logger.h"
#include "engine/scenes/base/scene_base.h"
#include "engine/scenes/switching/i_scenes_manager.h"
#include "platform/types/references.h"
#include "platform/types/type.h"
#include "platform/ui/controls/button.h"
#include "platform/ui/controls/toggle.h"

namespace OrvelEngine::UI::Badges
{

void Badge::Describe(Type<Badge>& type)
{
    type.Base<Component>()
        .Base<IBadge>()
        .Field("_badgeName", &Badge::badgeName)
        .Field("_badgeIcon", &Badge::badgeIcon)
        .Field("_badgeText", &Badge::badgeText)
        .Field("resetOnClick", &Badge::resetOnClick);
    References::Optional(type, {"_badgeText"});
}

void Badge::OnCreate()
{
    SetBadgeName(CreateName());
    if (resetOnClick)
    {
        RegisterClickable();
    }
    // Zero comes before registration, so a count that the handler sets while registering is not
    // wiped.
    SetDefaultState();
    RegisterInHandler();
}

std::string Badge::CreateName() const
{
    return badgeName.empty() ? Name() : badgeName;
}

void Badge::RegisterClickable()
{
    auto* control = GetComponent<Selectable>();
    if (auto* button = dynamic_cast<Button*>(control))
    {
        button->OnClick.AddListener(this, &Badge::OnClick);
    }
    else if (auto* toggle = dynamic_cast<Toggle*>(control))
    {
        // Only switching on clears the count; switching off leaves it alone.
        toggle->OnValueChanged.AddListener(this, [this](bool isOn) {
            if (isOn)
            {
                OnClick();
            }
        });
    }
    else if (control)
    {
        EngineLog.WarningFormat("{0}: Unknown 'Selectable' type: '{1}'.", SimpleClassName(typeid(*this)),
                                SimpleClassName(typeid(*control)));
    }
}

void Badge::SetDefaultState()
{
    // Set directly, because SetValue(0) returns early on a fresh badge, whose value is already 0,
    // and would leave the icon as it was.
    value = 0;
    ShowValue(0);
}

void Badge::RegisterInHandler()
{
    badgeHandler = Container::TryGet<IBadgeHandler>();
    if (badgeHandler)
    {
        badgeHandler->RegisterBadge(*this);
    }
}

void Badge::SetValue(int newValue)
{
    // An equal value stops here, so a handler that sets the same count again from OnUpdateBadge
    // starts no loop.
    if (newValue != value)
    {
        value = newValue;
        ShowValue(value);
        OnStatusChanged();
    }
}

void Badge::ShowValue(int shown)
{
    if (badgeIcon)
    {
        badgeIcon->SetActive(shown > 0);
    }
    // Going from 3 to 0 switches the icon off but leaves "3" in the text.
    if (badgeText && shown > 0)
    {
        badgeText->SetText(std::to_string(shown));
    }
}

void Badge::OnStatusChanged()
{
    if (badgeHandler)
    {
        badgeHandler->OnUpdateBadge(*this);
    }
}

void BadgeMultiple::Describe(Type<BadgeMultiple>& type)
{
    type.Base<Badge>().Property("SelfSceneName", &BadgeMultiple::SelfSceneName);
}

void BadgeMultiple::OnCreate()
{
    Badge::OnCreate();
    // The base OnCreate ran the empty RegisterInHandler override, so without this the handler
    // would still be null and Register would do nothing.
    badgeHandler = Container::Get<IBadgeHandler>();
    if (auto* scenes = Container::Get<IScenesManager>())
    {
        scenes->OnSceneActivated().AddListener(this, &BadgeMultiple::OnActivateScene);
        scenes->OnSceneDeactivated().AddListener(this, &BadgeMultiple::OnDeactivateScene);
        // A badge whose node wakes after its scene became active has missed that event.
        if (const SceneBase* current = scenes->CurSceneObject(); current && current->SceneName() == selfSceneName)
        {
            Register();
        }
    }
}

void BadgeMultiple::Register()
{
    // OnCreate and the activation event can both lead here; the flag keeps it to one registration.
    if (badgeHandler && !registered)
    {
        badgeHandler->RegisterBadge(*this);
        registered = true;
    }
}

void BadgeMultiple::SetSceneInstance(SceneBase& scene)
{
    selfSceneName = scene.SceneName();
}

void BadgeMultiple::OnActivateScene(SceneBase* scene)
{
    if (scene->SceneName() == selfSceneName)
    {
        Register();
    }
}

void BadgeMultiple::OnDeactivateScene(SceneBase* scene)
{
    if (badgeHandler && registered && scene->SceneName() == selfSceneName)
    {
        badgeHandler->UnregisterBadge(*this);
        registered = false;
    }
}

} // namespace OrvelEngine::UI::Badges
