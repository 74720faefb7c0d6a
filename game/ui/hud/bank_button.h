#pragma once

#include "engine/ui/widgets/orvel_button.h"
#include "game/ui/vocabulary.h"

namespace Game::UI
{

/// Opens the shop: at the board's items on the board, and at the diamonds anywhere else. Without a bank it is hidden.
class BankButton final : public Component
{
public:
    static void Describe(Type<BankButton>& type);

private:
    void OnCreate() override;

    Ref<OrvelButton> button;
};

} // namespace Game::UI
