/*
 * Declares the one call that registers the offer types.
 */
#pragma once

namespace Game::Marketing::Offers
{

void RegisterOfferTypes();

} // namespace Game::Marketing::Offers
