#pragma once

#include "engine/scenes/base/component_init_order.h"
#include "engine/ui/badges/badge_handler.h"
#include "platform/ui/text/text.h"

#include <string>

namespace OrvelEngine::UI::Badges
{

/// Shows the stored count of one name, and hides while that is zero. On the node of a button or toggle, a tap clears it
/// unless `resetOnClick` is off.
class Badge : public Component, public IBadge
{
public:
    static void Describe(Type<Badge>& type);

    const std::string& BadgeName() const override { return name; }
    /// Only stores: the view must not be registered under its old name.
    virtual void SetBadgeName(std::string newName) { name = std::move(newName); }
    int GetValue() const override { return value; }
    void SetValue(int newValue) override;

protected:
    void OnCreate() override;

    virtual void ShowValue(int shown);
    virtual std::string CreateName() const;
    virtual void RegisterClickable();
    virtual void RegisterInHandler();
    virtual void SetDefaultState();
    virtual void OnClick() { SetValue(0); }
    virtual void OnStatusChanged();

    Ref<IBadgeHandler> badgeHandler;

private:
    /// Empty for the node's name.
    std::string badgeName;
    Ref<Node> badgeIcon;
    Ref<Text> badgeText;
    bool resetOnClick = true;

    std::string name;
    int value = 0;
};

/// A badge that several scenes have. It is registered only while its own scene is the active one.
class BadgeMultiple : public Badge, public IRequireSceneInstance
{
public:
    static void Describe(Type<BadgeMultiple>& type);

    const std::string& SelfSceneName() const { return selfSceneName; }
    void SetSceneInstance(SceneBase& scene) override;

protected:
    void OnCreate() override;
    void RegisterInHandler() override {}

    virtual void OnActivateScene(SceneBase* scene);
    virtual void OnDeactivateScene(SceneBase* scene);

private:
    void Register();

    std::string selfSceneName;
    bool registered = false;
};

} // namespace OrvelEngine::UI::Badges
