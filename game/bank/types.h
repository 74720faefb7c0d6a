#pragma once

namespace Game::Bank
{

void RegisterBankTypes();

} // namespace Game::Bank
