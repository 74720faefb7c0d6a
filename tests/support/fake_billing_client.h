#pragma once

#include "platform/services/billing_client.h"

#include <deque>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <vector>

namespace Testing
{

class FakeBillingClient;

/// A billing client whose answers a test scripts. Answers queue up, as a store's come on later frames, until the
/// test calls `Answer`; `QueryPurchases` answers at once. The store that the clients share is the `FakeStore`, so a
/// purchase outlives a client, as it outlives a run.
struct FakeStore
{
    using BillingResult = Platform::Billing::BillingResult;
    using Code = Platform::Billing::BillingResponseCode;

    BillingResult setup;
    BillingResult details;
    /// Described products by SKU; a SKU without an entry is not described.
    std::map<std::string, Platform::Billing::ProductDetails> products;
    /// The purchases the player owns, in order.
    std::vector<Platform::Billing::Purchase> owned;
    BillingResult queryPurchases;
    /// What the flow answers; Ok buys the product.
    BillingResult flow;
    /// Ok with `flowPending` leaves the purchase pending at the store.
    bool flowPending = false;
    /// Set: the flow sells this product instead of the one asked for.
    std::optional<std::string> flowSku;
    /// Set: the flow's purchase is in this state at the store, whatever `flowPending` says.
    std::optional<Platform::Billing::PurchaseState> flowState;
    BillingResult consume;
    /// Set: the consume answer names this token instead of the one consumed.
    std::optional<std::string> consumeAnswerToken;
    BillingResult acknowledge;

    int clients = 0;
    int flows = 0;
    std::vector<std::string> consumed;
    std::vector<std::string> acknowledged;
    int orders = 0;

    std::deque<std::function<void()>> answers;
    /// The client made last.
    std::weak_ptr<FakeBillingClient> client;

    /// Delivers the queued answers, and those that they queue, until none is left.
    void Answer()
    {
        while (!answers.empty())
        {
            auto next = std::move(answers.front());
            answers.pop_front();
            next();
        }
    }

    Platform::Billing::Purchase* Find(const std::string& token)
    {
        for (auto& purchase : owned)
        {
            if (purchase.purchaseToken == token)
            {
                return &purchase;
            }
        }
        return nullptr;
    }

    Platform::Billing::Purchase& Own(const std::string& sku, Platform::Billing::PurchaseState state)
    {
        ++orders;
        owned.push_back(
            {sku, "GPA." + std::to_string(orders), "token-of-order-" + std::to_string(orders), state, false});
        return owned.back();
    }

    /// The factory to install with `SetClientFactory`.
    Platform::Billing::BillingClientFactory Factory();
};

class FakeBillingClient final : public Platform::Billing::IBillingClient
{
public:
    FakeBillingClient(FakeStore& store, Platform::Billing::PurchasesUpdatedListener listener)
        : store(store), listener(std::move(listener))
    {
        ++store.clients;
    }

    void StartConnection(Platform::Callback<void(const Platform::Billing::BillingResult&)> onSetupFinished,
                         Platform::Callback<void()> onDisconnected) override
    {
        disconnected = onDisconnected;
        Later([this, onSetupFinished] {
            ready = store.setup.Succeeded();
            onSetupFinished(store.setup);
        });
    }
    bool IsReady() const override { return ready && !ended; }
    void EndConnection() override { ended = true; }

    /// The store drops the connection.
    void Disconnect()
    {
        ready = false;
        disconnected();
    }

    void QueryProductDetails(
        Platform::Billing::SkuType type, std::vector<std::string> skus,
        Platform::Callback<void(const Platform::Billing::BillingResult&,
                                const std::optional<std::vector<Platform::Billing::ProductDetails>>&)>
            onAnswer) override
    {
        queries.push_back({type, skus});
        Later([this, skus, onAnswer] {
            std::vector<Platform::Billing::ProductDetails> list;
            for (const auto& sku : skus)
            {
                if (const auto found = store.products.find(sku); found != store.products.end())
                {
                    list.push_back(found->second);
                }
            }
            onAnswer(store.details, store.details.Succeeded() ? std::optional(list) : std::nullopt);
        });
    }

    Platform::Billing::PurchasesResult QueryPurchases(Platform::Billing::SkuType type) override
    {
        Platform::Billing::PurchasesResult answer{store.queryPurchases, {}};
        for (const auto& purchase : store.owned)
        {
            const auto described = store.products.find(purchase.sku);
            const auto kind =
                described != store.products.end() ? described->second.type : Platform::Billing::SkuType::InApp;
            if (kind == type)
            {
                answer.purchases.push_back(purchase);
            }
        }
        return answer;
    }

    void LaunchBillingFlow(const Platform::Billing::ProductDetails& details) override
    {
        ++store.flows;
        Later([this, sku = details.sku] {
            if (!store.flow.Succeeded())
            {
                listener(store.flow, std::nullopt);
                return;
            }
            const auto state =
                store.flowState.value_or(store.flowPending ? Platform::Billing::PurchaseState::Pending
                                                           : Platform::Billing::PurchaseState::Purchased);
            const auto purchase = store.Own(store.flowSku.value_or(sku), state);
            listener(store.flow, std::vector{purchase});
        });
    }

    /// A pending purchase is paid: the store tells the client's listener.
    void CompletePending(const std::string& token)
    {
        if (auto* purchase = store.Find(token))
        {
            purchase->state = Platform::Billing::PurchaseState::Purchased;
            listener(Platform::Billing::BillingResult::Ok(), std::vector{*purchase});
        }
    }

    /// The store tells the listener of a purchase once more, as a store may of one that it has told of already.
    void Report(const Platform::Billing::Purchase& purchase)
    {
        listener(Platform::Billing::BillingResult::Ok(), std::vector{purchase});
    }

    void Consume(
        std::string purchaseToken,
        Platform::Callback<void(const Platform::Billing::BillingResult&, const std::string&)> onAnswer) override
    {
        Later([this, purchaseToken, onAnswer] {
            if (store.consume.Succeeded())
            {
                std::erase_if(store.owned,
                              [&](const auto& purchase) { return purchase.purchaseToken == purchaseToken; });
                store.consumed.push_back(purchaseToken);
            }
            onAnswer(store.consume, store.consumeAnswerToken.value_or(purchaseToken));
        });
    }

    void Acknowledge(std::string purchaseToken,
                     Platform::Callback<void(const Platform::Billing::BillingResult&)> onAnswer) override
    {
        Later([this, purchaseToken, onAnswer] {
            if (store.acknowledge.Succeeded())
            {
                if (auto* purchase = store.Find(purchaseToken))
                {
                    purchase->acknowledged = true;
                }
                store.acknowledged.push_back(purchaseToken);
            }
            onAnswer(store.acknowledge);
        });
    }

    std::vector<std::pair<Platform::Billing::SkuType, std::vector<std::string>>> queries;

private:
    void Later(std::function<void()> answer)
    {
        store.answers.push_back([alive = AliveFlag(), this, answer = std::move(answer)] {
            if (*alive && !ended)
            {
                answer();
            }
        });
    }

    FakeStore& store;
    Platform::Billing::PurchasesUpdatedListener listener;
    Platform::Callback<void()> disconnected;
    bool ready = false;
    bool ended = false;
};

inline Platform::Billing::BillingClientFactory FakeStore::Factory()
{
    return [this](Platform::Billing::PurchasesUpdatedListener listener) {
        auto made = std::make_shared<FakeBillingClient>(*this, std::move(listener));
        client = made;
        return made;
    };
}

} // namespace Testing
