#pragma once

#include "platform/types/type.h"

#include <string_view>

namespace Platform
{
namespace MemberListDetail
{

template <class Model>
struct FieldList
{
    Type<Model>& type;

    template <class Member, class Owner, class... Options>
    FieldList& operator()(std::string_view name, Member Owner::* member, Options&&...)
    {
        type.Field(name, member);
        return *this;
    }
};

} // namespace MemberListDetail

/// A model that lists its data members once, in
///
///     template <class List>
///     static void Members(List& list) { list("Id", &Row::Id)("Name", &Row::Name, JsonWrite::Always); }
///
/// gives that one list to each reader: the fields of its type (below), the members of its JSON (`MapMembers`) and the
/// columns of a row (`ColumnsFromMembers`). What follows a member pointer is for the readers that take it, such as
/// the JSON mapper's write rule; the others leave it.
template <class Model>
Type<Model>& FieldsFromMembers(Type<Model>& type)
{
    MemberListDetail::FieldList<Model> list{type};
    Model::Members(list);
    return type;
}

} // namespace Platform
