#pragma once

#include "engine/persistence/sqlite/db_value.h"

#include <functional>
#include <optional>
#include <string_view>
#include <vector>

namespace OrvelEngine::Database::Models
{

/// Ties a member of a row model to the result column that fills it. A model lists them once:
///
///     static Columns<Row> ColumnNames() { return {{"name", &Row::Name}, {"time_long", &Row::Ticks}}; }
///
/// A member is of any type that `DbValue::As` gives, or an optional of one if NULL must be told apart.
template <class Model>
struct ColumnName
{
    template <class Member, class Owner>
        requires std::is_base_of_v<Owner, Model>
    ColumnName(std::string_view name, Member Owner::* member)
        : name(name), assign([member](Model& model, const DbValue& cell) { return Assign(model.*member, cell); })
    {
    }

    std::string_view name;

    /// False when the cell holds something that the member cannot; the member is then at its type's default.
    std::function<bool(Model&, const DbValue&)> assign;

private:
    template <class T>
    static bool Assign(std::optional<T>& member, const DbValue& cell)
    {
        member = cell.As<T>();
        return member || cell.IsNull();
    }

    template <class T>
    static bool Assign(T& member, const DbValue& cell)
    {
        std::optional<T> value;
        const bool converted = Assign(value, cell);
        member = std::move(value).value_or(T{});
        return converted;
    }
};

} // namespace OrvelEngine::Database::Models

namespace OrvelEngine
{

template <class Model>
using Columns = std::vector<Database::Models::ColumnName<Model>>;

} // namespace OrvelEngine
