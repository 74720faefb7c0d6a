#pragma once

#include "game/ui/vocabulary.h"

#include <cstdint>

namespace Game::Windows::Common
{

/// A card of one saved progress: level, diamonds and gold, and the button that picks it.
class SavedProgress final : public Component
{
public:
    static void Describe(Type<SavedProgress>& type);

    void Setup(std::int32_t levelValue, std::int64_t diamondsValue, std::int64_t goldValue, Callback<void()> onClick);

private:
    Ref<Text> level;
    Ref<Text> diamonds;
    Ref<Text> gold;
    Ref<Button> btnUse;
};

} // namespace Game::Windows::Common
