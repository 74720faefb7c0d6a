#pragma once

#include "engine/economy/reward_item.h"

#include <optional>

namespace OrvelEngine::Types
{

/// An ordered list of valid items, in which like items merge, with a text that says where it came from.
class RewardAbstract : public virtual Object
{
public:
    using ItemList = std::vector<std::shared_ptr<IRewardItem>>;

    /// Empty when there is none.
    std::string Source() const { return source.value_or(""); }
    void SetSource(std::optional<std::string> text) { source = std::move(text); }

    bool IsEmpty() const { return items.empty(); }
    /// In the order of addition, which is also the order of granting.
    const ItemList& Items() const { return items; }
    /// In the order of showing.
    ItemList GetSortedItems() const;

    template <class T>
    std::vector<std::shared_ptr<T>> GetFilteredItems() const
    {
        std::vector<std::shared_ptr<T>> found;
        for (const auto& item : items)
        {
            if (auto wanted = std::dynamic_pointer_cast<T>(item))
            {
                found.push_back(std::move(wanted));
            }
        }
        return found;
    }

    /// False, after an error line, for an invalid item.
    bool AddItem(std::shared_ptr<IRewardItem> item);
    bool AddReward(const RewardAbstract& other);

    std::string GetJsonForAnalytics() const;
    std::string ToString() const override;

    static void Describe(Type<RewardAbstract>& type);

protected:
    explicit RewardAbstract(std::optional<std::string> source) : source(std::move(source)) {}

    /// The JSON form: "source", and the items as "_items".
    void MapJson(JsonMapper& json, const ItemListJsonConverter& converter);

    /// Items are shown by ascending global priority, then by ascending local priority.
    virtual int GetItemPriorityGlobal(const IRewardItem&) const { return 0; }
    virtual int GetItemPriorityLocal(const IRewardItem&) const { return 0; }
    void LogNotImplementedItemError(std::string_view methodName, std::string_view typeText) const;

    /// An integer cut to 32 bits, or a text parsed; nothing for a text that is no integer. Throws
    /// std::invalid_argument for any other value.
    static std::optional<int> ConvertValueToInt(const Value& value);

private:
    std::optional<std::string> source;
    ItemList items;
};

} // namespace OrvelEngine::Types
