#pragma once

#include "platform/json/json_mapper.h"

#include <string_view>
#include <utility>

namespace Platform
{
namespace MemberListDetail
{

template <class Model>
struct JsonList
{
    JsonMapper& json;
    Model& model;

    template <class Member, class Owner, class... Options>
    JsonList& operator()(std::string_view name, Member Owner::* member, Options&&... options)
    {
        json.Member(name, model.*member, std::forward<Options>(options)...);
        return *this;
    }
};

} // namespace MemberListDetail

/// Maps the members that `model` lists once (see platform/types/member_list.h) under their listed names, with the
/// write rule given after a member, if any.
template <class Model>
JsonMapper& MapMembers(JsonMapper& json, Model& model)
{
    MemberListDetail::JsonList<Model> list{json, model};
    Model::Members(list);
    return json;
}

} // namespace Platform
