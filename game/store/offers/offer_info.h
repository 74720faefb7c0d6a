#pragma once

#include "engine/core/vocabulary.h"
#include "platform/core/object.h"
#include "platform/json/json_fwd.h"
#include "platform/types/value.h"

#include <optional>
#include <string>
#include <vector>

namespace Game::Marketing::Offers
{

/// An offer as the offers script describes it: one pack, or three to choose from.
struct OfferInfo
{
    /// One pack of an offer, sold as the bank's best deal of `sku` with these amounts as its reward.
    struct ContentData
    {
        /// The discount label, shown as it stands.
        std::string discount;
        int diamonds = 0;
        int gold = 0;
        int energy = 0;
        std::string sku;
        /// The undiscounted pack whose price is shown struck through; may be empty.
        std::string skuOld;

        void MapJson(JsonMapper& json);
        static void Describe(Type<ContentData>& type);
    };

    std::string OfferId;
    /// In seconds.
    int Time = 0;
    /// The script may show the offer when a level ends, or when a session starts.
    bool ShowEndLevel = false;
    bool ShowStartSession = false;
    std::vector<ContentData> Content;

    /// From the script's table; none, after an error line, when a required key is missing.
    static std::optional<OfferInfo> FromTable(const Table& table, const std::string& owner);
    /// As `FromTable` could have made it: one pack or three, a time to run and no negative amount.
    bool IsSound() const;
    /// What the rewards of the offer's packs are given under, by which the offer knows its own purchases.
    std::string PurchaseSource() const { return "offer_" + OfferId; }

    void MapJson(JsonMapper& json);
    static void Describe(Type<OfferInfo>& type);
};

/// The remote key "offers_settings".
struct OffersSettings
{
    std::string Group = "dev_test";
    int active = 0;

    bool Active() const { return active != 0; }

    void MapJson(JsonMapper& json);
};

} // namespace Game::Marketing::Offers
