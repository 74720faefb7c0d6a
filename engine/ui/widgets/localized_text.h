#pragma once

#include "engine/core/vocabulary.h"
#include "platform/ui/text/text.h"

#include <string>
#include <string_view>

namespace OrvelEngine
{

/// Fills the Text of its node with a localised string, once, on waking. With neither key nor group the text stays.
class LocalizedText : public Component
{
public:
    static void Describe(Type<LocalizedText>& type);

    const std::string& LocKey() const { return key; }
    /// The group that was given, else that of the window around the text, else the name of the hierarchy's root.
    std::string LocGroup() const;

    /// Looked for only until InitTextComponent has run.
    Text* TextComponent();
    bool HasTextComponent() const { return hasTextComponent; }
    void SetHasTextComponent(bool value) { hasTextComponent = value; }

    /// Logs an error and gives false when the node has no Text.
    virtual bool InitTextComponent();
    virtual void SetText(std::string_view text);
    /// For authoring: takes the group of the nearest EditorLocaleGroupHelper on or above the node.
    virtual void Reset();

protected:
    void OnCreate() override;

private:
    std::string key;
    std::string group;
    Ref<Text> textComponent;
    bool hasTextComponent = false;
    bool flagInit = false;
};

} // namespace OrvelEngine
