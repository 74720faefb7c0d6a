/*
 * Stores and reads the game's values, which are global or belong to a chapter or a scene, and the
 * inventory, using queries run by the local requester. A value is kept as a cell beside a tag that
 * names its kind: setters get the tag from TagOf, and getters use TaggedValue to turn the cell
 * back into that kind. Scene values hang on a save id, which SaveIdGet finds or makes. Scripts
 * reach the same methods through Describe, which converts their values on the way. Initialize must
 * run before Instance gives anything but null.
 */
#include "engine/persistence/data_access.h"

#include "engine/core/logger.h"
#include "engine/persistence/data_requester_local.h"
#include "platform/types/type.h"

#include <memory>

namespace OrvelEngine
{

namespace
{

/// A value's tag is this and the name of its kind. Saves move between installations, so the tags never change.
constexpr std::string_view TagPrefix = "System.";

// Empty before Initialize and again after DestroyObject.
std::shared_ptr<DataAccess> instance;

// Fetched at each use rather than kept, so nothing here holds on to an instance that has since
// been replaced.
DataRequesterLocal& Requester()
{
    return *Ref(DataRequesterLocal::Instance());
}

// Applied on both sides: TagOf refuses these kinds on writing, and TaggedValue refuses a tag that
// names one on reading.
bool IsStorable(DbValue::Kind kind)
{
    return kind != DbValue::Kind::Null && kind != DbValue::Kind::Blob;
}

void ReportUnsupported(const std::string& typeName)
{
    EngineLog.ErrorFormat("DataAccess.ValueSet: type '{0}' is not supported!", typeName);
}

/// Nothing, after the error line, for a value that cannot be stored.
std::optional<std::string> TagOf(const DbValue& value)
{
    const std::string kindName = DbValue::KindName(value.GetKind());
    if (!IsStorable(value.GetKind()))
    {
        ReportUnsupported(kindName);
        return std::nullopt;
    }
    // TaggedValue parses this name back with ParseEnum, so KindName and the enum's names must
    // agree.
    return std::string(TagPrefix) + kindName;
}

/// The one cell of a column; null unless it has exactly one row.
DbValue OnlyCell(const ColumnTable& table, std::string_view column)
{
    const auto& cells = ColumnOf(table, column);
    return cells.size() == 1 ? cells.front() : DbValue();
}

// Looks at the value column alone. A value with an unknown tag therefore exists, although reading
// it gives nothing.
bool HasOneValue(const ColumnTable& table)
{
    return ColumnOf(table, "value").size() == 1;
}

// Gives nothing in three cases: silently when there is not exactly one row, and after an error
// line when the tag is unknown or the cell does not convert to the tagged kind.
std::optional<DbValue> TaggedValue(const ColumnTable& table)
{
    if (!HasOneValue(table))
    {
        return std::nullopt;
    }
    const std::string tag = OnlyCell(table, "type").ToText();
    // The prefix is checked before it is cut off, as substr would throw on a tag shorter than the
    // prefix's seven characters.
    const auto kind =
        tag.starts_with(TagPrefix) ? ParseEnum<DbValue::Kind>(tag.substr(TagPrefix.size())) : std::nullopt;
    if (!kind || !IsStorable(*kind))
    {
        EngineLog.ErrorFormat("DataAccess.ValueGet: Couldn't handle type '{0}'!", tag);
        return std::nullopt;
    }
    const DbValue cell = OnlyCell(table, "value");
    // The tag decides the kind, not the form in which the database returned the cell.
    DbValue value = cell.ConvertTo(*kind);
    if (value.IsNull())
    {
        EngineLog.ErrorFormat("DataAccess.ValueGet: '{0}' is not a {1}!", cell.ToText(), tag);
        return std::nullopt;
    }
    return value;
}

/// A script that gives a number as the default reckons with a number: a value stored as anything else, as a save that
/// was tampered with may hold, gives the default.
Value OrDefault(std::string_view name, const std::optional<DbValue>& stored, const Value& defValue)
{
    if (!stored)
    {
        return defValue;
    }
    Value value = Value::From(*stored);
    // Only a numeric default is strict. With the default 0 a stored text "12" gives 0 and an error
    // line, while with the default "none" a stored 12 is returned as it is.
    if (defValue.IsNumber() && !value.IsNumber())
    {
        EngineLog.ErrorFormat("DataAccess.ValueGet: '{0}' is stored as a {1}, not as a number; its default applies",
                              name, DbValue::KindName(stored->GetKind()));
        return defValue;
    }
    return value;
}

} // namespace

void DataAccess::Describe(Type<DataAccess>& type)
{
    using Text = std::string_view;
    // The getters and setters are wrapped because scripts pass a Value where the C++ methods take
    // a DbValue. Getters go through OrDefault and setters through Storable; the other methods are
    // bound directly.
    type.StaticProperty("Instance", &DataAccess::Instance)
        .Method("GlobalValueIsExists", &DataAccess::GlobalValueIsExists)
        .Method("GlobalValueTryGet", &DataAccess::GlobalValueTryGet)
        .Method("GlobalValueGet",
                [](DataAccess& self, Text name, const Value& defValue) {
                    // Uses the TryGet form, so that OrDefault can tell a missing value from a
                    // stored one and check the stored kind.
                    return OrDefault(name, self.GlobalValueTryGet(name), defValue);
                })
        .Method("GlobalValueSet",
                [](DataAccess& self, Text name, const Value& value) {
                    // A value that cannot be converted is dropped after its error line, and what
                    // was stored before stays.
                    if (const auto storable = Storable(value))
                    {
                        self.GlobalValueSet(name, *storable);
                    }
                })
        .Method("ChapterValueIsExists", &DataAccess::ChapterValueIsExists)
        .Method("ChapterValueTryGet", &DataAccess::ChapterValueTryGet)
        .Method("ChapterValueGet",
                [](DataAccess& self, Text chapter, Text name, const Value& defValue) {
                    return OrDefault(name, self.ChapterValueTryGet(chapter, name), defValue);
                })
        .Method("ChapterValueSet",
                [](DataAccess& self, Text chapter, Text name, const Value& value) {
                    if (const auto storable = Storable(value))
                    {
                        self.ChapterValueSet(chapter, name, *storable);
                    }
                })
        .Method("ChapterValueClearChapter", &DataAccess::ChapterValueClearChapter)
        .Method("SaveIdGet", &DataAccess::SaveIdGet)
        .Method("SceneValueIsExists", &DataAccess::SceneValueIsExists, {""})
        .Method("SceneValueTryGet", &DataAccess::SceneValueTryGet, {""})
        .Method("SceneValueGet",
                [](DataAccess& self, Text chapter, Text scene, Text name, const Value& defValue, Text ext) {
                    return OrDefault(name, self.SceneValueTryGet(chapter, scene, name, ext), defValue);
                },
                {""})
        .Method("SceneValueSet",
                [](DataAccess& self, Text chapter, Text scene, Text name, const Value& value, Text ext) {
                    if (const auto storable = Storable(value))
                    {
                        self.SceneValueSet(chapter, scene, name, *storable, ext);
                    }
                },
                {""})
        .Method("SceneValuesGetByExt", &DataAccess::SceneValuesGetByExt)
        .Method("SceneClearChapter", &DataAccess::SceneClearChapter)
        .Method("InvGetList", &DataAccess::InvGetList)
        .Method("InvAddItems", &DataAccess::InvAddItems)
        .Method("InvRemoveItems", &DataAccess::InvRemoveItems)
        .Method("InvGetItemCount", &DataAccess::InvGetItemCount);
}

void DataAccess::Initialize()
{
    // A second call keeps the first instance, so pointers already handed out by Instance remain
    // good.
    if (instance)
    {
        EngineLog.Error("DataAccess class already initialized!");
        return;
    }
    instance = std::make_shared<DataAccess>();
}

// The caller does not own the result, and must not keep it past DestroyObject.
DataAccess* DataAccess::Instance()
{
    return instance.get();
}

void DataAccess::DestroyObject()
{
    instance.reset();
}

std::optional<DbValue> DataAccess::Storable(const Value& value)
{
    // Null is refused here without trying a conversion. A blob that does convert is still turned
    // away later, by TagOf in the setter.
    auto storable = value.IsNull() ? std::nullopt : value.TryGet<DbValue>();
    if (!storable)
    {
        ReportUnsupported(value.TypeName());
    }
    return storable;
}

bool DataAccess::GlobalValueIsExists(std::string_view valueName) const
{
    return HasOneValue(Requester().GetNamedData("GlobalValueGet", valueName));
}

std::optional<DbValue> DataAccess::GlobalValueTryGet(std::string_view valueName) const
{
    return TaggedValue(Requester().GetNamedData("GlobalValueGet", valueName));
}

// The default also stands in for a stored value that cannot be read. Unlike the scripts' getter,
// this one does not compare the stored kind with the default's.
DbValue DataAccess::GlobalValueGet(std::string_view valueName, DbValue defValue) const
{
    return GlobalValueTryGet(valueName).value_or(std::move(defValue));
}

// Gives the cell as the database returned it, without consulting the tag or converting; null
// unless exactly one row is found.
DbValue DataAccess::GlobalValueCell(std::string_view valueName)
{
    return OnlyCell(Requester().GetNamedData("GlobalValueGet", valueName), "value");
}

void DataAccess::GlobalValueSet(std::string_view valueName, const DbValue& value)
{
    // The tag is worked out first, so a value of an unsupported kind never reaches the database.
    if (const auto tag = TagOf(value))
    {
        Requester().ExecuteNamed("GlobalValueSet", valueName, value, *tag);
    }
}

void DataAccess::GlobalTextSet(std::string_view valueName, std::string_view text)
{
    // The overload that takes a database serves callers who work on another one than the current
    // requester.
    GlobalTextSet(Requester(), valueName, text);
}

std::string DataAccess::GlobalTextGet(DataRequesterLocal& database, std::string_view valueName)
{
    // The tag is not consulted. A missing value gives an empty text, so the caller cannot tell it
    // from a stored empty one.
    return OnlyCell(database.GetNamedData("GlobalValueGet", valueName), "value").As<std::string>().value_or("");
}

void DataAccess::GlobalTextSet(DataRequesterLocal& database, std::string_view valueName, std::string_view text)
{
    // Only the kind matters for a tag, so one worked out from an empty text serves every call.
    // Text is storable, hence the dereference without a check.
    static const std::optional<std::string> tag = TagOf(DbValue(std::string()));
    database.ExecuteNamed("GlobalValueSet", valueName, text, *tag);
}

bool DataAccess::ChapterValueIsExists(std::string_view chapterName, std::string_view valueName) const
{
    return HasOneValue(Requester().GetNamedData("ChapterValueGet", chapterName, valueName));
}

std::optional<DbValue> DataAccess::ChapterValueTryGet(std::string_view chapterName, std::string_view valueName) const
{
    // Takes the same way as a global value, with the chapter as a further part of the key.
    return TaggedValue(Requester().GetNamedData("ChapterValueGet", chapterName, valueName));
}

DbValue DataAccess::ChapterValueGet(std::string_view chapterName, std::string_view valueName, DbValue defValue) const
{
    return ChapterValueTryGet(chapterName, valueName).value_or(std::move(defValue));
}

void DataAccess::ChapterValueSet(std::string_view chapterName, std::string_view valueName, const DbValue& value)
{
    if (const auto tag = TagOf(value))
    {
        // Value and tag are written in one call, so a cell is not left beside the tag of an
        // earlier value.
        Requester().ExecuteNamed("ChapterValueSet", chapterName, valueName, value, *tag);
    }
}

void DataAccess::ChapterValueClearChapter(std::string_view chapterName)
{
    Requester().ExecuteNamed("ChapterValueClearChapter", chapterName);
}

// Returns the id under which a scene's values are kept, inserting a row for the scene when there
// is none. A mere lookup can thus write to the database.
int DataAccess::SaveIdGet(std::string_view chapterName, std::string_view sceneName)
{
    auto id = TryGetValue<int>(QueriesHolder::GetQuery("SaveIdGet", chapterName, sceneName));

    // After a failed insert the last id would be that of another scene.
    if (!id && Requester().ExecuteNamed("SaveIdInsert", chapterName, sceneName))
    {
        // Relies on no other insert coming between the one above and this query.
        id = TryGetValue<int>(QueriesHolder::GetQuery("SaveIdGetLast"));
    }
    // Zero stands for no id, and SceneValueSet skips its write on it.
    return id.value_or(0);
}

ColumnTable DataAccess::ReadSceneValue(std::string_view chapterName, std::string_view sceneName,
                                       std::string_view valueName, std::string_view valueExt)
{
    // Reading a scene for the first time creates its save row, so the scene getters, unlike the
    // global and chapter ones, are not const.
    const int saveId = SaveIdGet(chapterName, sceneName);
    // With an empty ext, the query that takes no ext is used, rather than one that looks for an
    // empty ext.
    return valueExt.empty() ? Requester().GetNamedData("SceneGetValue", saveId, valueName)
                            : Requester().GetNamedData("SceneGetValueExt", saveId, valueName, valueExt);
}

bool DataAccess::SceneValueIsExists(std::string_view chapterName, std::string_view sceneName,
                                    std::string_view valueName, std::string_view valueExt)
{
    return HasOneValue(ReadSceneValue(chapterName, sceneName, valueName, valueExt));
}

std::optional<DbValue> DataAccess::SceneValueTryGet(std::string_view chapterName, std::string_view sceneName,
                                                    std::string_view valueName, std::string_view valueExt)
{
    return TaggedValue(ReadSceneValue(chapterName, sceneName, valueName, valueExt));
}

DbValue DataAccess::SceneValueGet(std::string_view chapterName, std::string_view sceneName, std::string_view valueName,
                                  DbValue defValue, std::string_view valueExt)
{
    // As with the other scopes, the default covers both a missing value and an unreadable one.
    return SceneValueTryGet(chapterName, sceneName, valueName, valueExt).value_or(std::move(defValue));
}

void DataAccess::SceneValueSet(std::string_view chapterName, std::string_view sceneName, std::string_view valueName,
                               const DbValue& value, std::string_view valueExt)
{
    const auto tag = TagOf(value);
    // An unsupported value gives 0 without calling SaveIdGet, so no save row is made for a write
    // that will not happen. A failed id gives 0 as well, and either way nothing is written.
    if (const int saveId = tag ? SaveIdGet(chapterName, sceneName) : 0)
    {
        Requester().ExecuteNamed("SceneSetValue", saveId, valueName, value, valueExt, *tag);
    }
}

ColumnTable DataAccess::SceneValuesGetByExt(std::string_view chapterName, std::string_view sceneName,
                                            std::string_view prefixName)
{
    // The table is returned as read, without applying the tags, so converting the cells is left to
    // the caller.
    return Requester().GetNamedData("SceneGetValuesByExt", SaveIdGet(chapterName, sceneName), prefixName);
}

void DataAccess::SceneClearChapter(std::string_view chapterName)
{
    Requester().ExecuteNamed("SceneClearChapter", chapterName);
}

std::vector<std::string> DataAccess::InvGetList() const
{
    return TextsOf(Requester().GetNamedData("InvGetList"), "item_name");
}

void DataAccess::InvAddItems(std::string_view itemName, int count)
{
    Requester().ExecuteNamed("InvAddItems", itemName, count);
}

void DataAccess::InvRemoveItems(std::string_view itemName, int count)
{
    Requester().ExecuteNamed("InvRemoveItems", itemName, count);
}

int DataAccess::InvGetItemCount(std::string_view itemName) const
{
    // A query that yields no number counts as none held.
    return TryGetValue<int>(QueriesHolder::GetQuery("InvGetNumOfItem", itemName)).value_or(0);
}

// The query must name its result column "value". Unlike OnlyCell, this takes the first of several
// rows. No rows give null silently, while a failed conversion gives null after an error line that
// quotes the query.
DbValue DataAccess::FirstValue(std::string_view query, DbValue::Kind kind)
{
    const ColumnTable table = Requester().GetDataByQuery(query);
    const auto& cells = ColumnOf(table, "value");
    if (cells.empty())
    {
        return {};
    }
    DbValue value = cells.front().ConvertTo(kind);
    if (value.IsNull())
    {
        EngineLog.ErrorFormat("DataAccess: Can't convert value '{0}' to type {1}. Query:\n{2}", cells.front().ToText(),
                              kind, query);
    }
    return value;
}

// Turns a table held by columns into rows, each a key text with its cells in the order of
// columnsNames. The rows come out last to first, so a caller that needs the table's order must
// reverse them.
std::vector<std::pair<std::string, std::vector<DbValue>>> DataAccess::ConvertTable(
    const ColumnTable& table, std::string_view key, const std::vector<std::string>& columnsNames)
{
    std::vector<std::pair<std::string, std::vector<DbValue>>> rows;
    const auto& keys = ColumnOf(table, key);
    // Tests before it decrements, so the unsigned counter cannot wrap inside the loop: three keys
    // visit 2, 1 and 0, and no keys visit nothing.
    for (std::size_t row = keys.size(); row-- > 0;)
    {
        std::vector<DbValue> cells;
        for (const std::string& column : columnsNames)
        {
            // The check in at() throws if a column has fewer cells than the key column.
            cells.push_back(ColumnOf(table, column).at(row));
        }
        rows.emplace_back(keys[row].ToText(), std::move(cells));
    }
    return rows;
}

std::optional<std::map<std::string, DbValue>> DataAccess::TableToRow(const ColumnTable& table)
{
    // The first column's length stands for the whole table, as the columns are expected to be
    // equally long.
    const std::size_t rowCount = table.empty() ? 0 : table.begin()->second.size();
    if (rowCount == 0)
    {
        return std::nullopt;
    }
    // Extra rows are reported but not fatal: the first row is still returned.
    if (rowCount > 1)
    {
        EngineLog.Error("DataAccess: Attempt to convert to a row table that has more than one row!");
    }
    std::map<std::string, DbValue> row;
    for (const auto& [name, cells] : table)
    {
        // A column without cells still gets its name in the row, with a null value.
        row.emplace(name, cells.empty() ? DbValue() : cells.front());
    }
    return row;
}

} // namespace OrvelEngine
