#pragma once

#include "engine/persistence/sqlite/column_name.h"

#include <cctype>
#include <string>
#include <string_view>
#include <vector>

namespace OrvelEngine
{
namespace MemberColumnsDetail
{

struct NameList
{
    std::vector<std::string> names;

    template <class Member, class Owner, class... Options>
    NameList& operator()(std::string_view name, Member Owner::*, Options&&...)
    {
        std::string column(name);
        if (!column.empty())
        {
            column[0] = static_cast<char>(std::tolower(static_cast<unsigned char>(column[0])));
        }
        names.push_back(std::move(column));
        return *this;
    }
};

template <class Model>
struct ColumnList
{
    const std::vector<std::string>& names;
    Columns<Model> columns;

    template <class Member, class Owner, class... Options>
    ColumnList& operator()(std::string_view, Member Owner::* member, Options&&...)
    {
        columns.emplace_back(names[columns.size()], member);
        return *this;
    }
};

} // namespace MemberColumnsDetail

/// The columns of a model that lists its members once (see platform/types/member_list.h): each member's listed name
/// with its first letter in lower case, as "Id" fills the column "id".
template <class Model>
Columns<Model> ColumnsFromMembers()
{
    // A column's name is a view, so the texts stay for the whole run.
    static const std::vector<std::string> names = [] {
        MemberColumnsDetail::NameList listed;
        Model::Members(listed);
        return std::move(listed.names);
    }();
    MemberColumnsDetail::ColumnList<Model> list{names, {}};
    Model::Members(list);
    return std::move(list.columns);
}

} // namespace OrvelEngine
