#pragma once

#include "engine/core/destroy_object.h"
#include "engine/core/vocabulary.h"
#include "engine/persistence/script_values.h"
#include "engine/persistence/sqlite/db_value.h"
#include "platform/core/object.h"

#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace OrvelEngine
{

class DataRequesterLocal;

/// Small typed values kept in the database: global ones, those of a chapter and of a scene, and the quest
/// inventory's counts. Nothing is cached. A value is a bool, a 32- or 64-bit integer, a float, a double or a string,
/// and an untyped read gives back the kind that was written.
class DataAccess final : public IDestroyObject
{
public:
    static void Describe(Type<DataAccess>& type);

    static void Initialize();

    /// Null before `Initialize` and after `DestroyObject`.
    static DataAccess* Instance();
    void DestroyObject() override;

    bool GlobalValueIsExists(std::string_view valueName) const;
    std::optional<DbValue> GlobalValueTryGet(std::string_view valueName) const;
    DbValue GlobalValueGet(std::string_view valueName, DbValue defValue = {}) const;
    void GlobalValueSet(std::string_view valueName, const DbValue& value);
    /// The same for a text, which is written without a copy of it.
    void GlobalTextSet(std::string_view valueName, std::string_view text);
    /// A global value as text on the database given, for a storage that keeps to the database it was made with; empty
    /// when it is absent.
    static std::string GlobalTextGet(DataRequesterLocal& database, std::string_view valueName);
    static void GlobalTextSet(DataRequesterLocal& database, std::string_view valueName, std::string_view text);

    /// The value converted to T whatever kind was written; `defValue` when it is absent or spells no T.
    template <class T>
    T GlobalValueGetAs(std::string_view valueName, T defValue = {}) const
    {
        return GlobalValueCell(valueName).As<T>().value_or(std::move(defValue));
    }

    bool ChapterValueIsExists(std::string_view chapterName, std::string_view valueName) const;
    std::optional<DbValue> ChapterValueTryGet(std::string_view chapterName, std::string_view valueName) const;
    DbValue ChapterValueGet(std::string_view chapterName, std::string_view valueName, DbValue defValue = {}) const;
    void ChapterValueSet(std::string_view chapterName, std::string_view valueName, const DbValue& value);
    void ChapterValueClearChapter(std::string_view chapterName);

    /// The number under which a scene's values are stored, given out on first use. 0 when there is none to be had.
    int SaveIdGet(std::string_view chapterName, std::string_view sceneName);

    bool SceneValueIsExists(std::string_view chapterName, std::string_view sceneName, std::string_view valueName,
                            std::string_view valueExt = {});
    std::optional<DbValue> SceneValueTryGet(std::string_view chapterName, std::string_view sceneName,
                                            std::string_view valueName, std::string_view valueExt = {});
    DbValue SceneValueGet(std::string_view chapterName, std::string_view sceneName, std::string_view valueName,
                          DbValue defValue = {}, std::string_view valueExt = {});
    void SceneValueSet(std::string_view chapterName, std::string_view sceneName, std::string_view valueName,
                       const DbValue& value, std::string_view valueExt = {});

    /// The columns "name" and "value" of all the scene's values with that extension. Values are their raw texts.
    ColumnTable SceneValuesGetByExt(std::string_view chapterName, std::string_view sceneName,
                                    std::string_view prefixName);
    void SceneClearChapter(std::string_view chapterName);

    std::vector<std::string> InvGetList() const;
    void InvAddItems(std::string_view itemName, int count);
    void InvRemoveItems(std::string_view itemName, int count);
    int InvGetItemCount(std::string_view itemName) const;

    /// Runs a ready SQL text and gives the first cell of its column "value".
    template <class T>
    static std::optional<T> TryGetValue(std::string_view query)
    {
        return FirstValue(query, DbValue::KindOf<T>()).template As<T>();
    }

    /// For each row, from the last to the first, the text in column `key` with the cells of `columnsNames`.
    static std::vector<std::pair<std::string, std::vector<DbValue>>> ConvertTable(
        const ColumnTable& table, std::string_view key, const std::vector<std::string>& columnsNames);

    /// The cells of a one-row table by column name; nothing when it has no row.
    static std::optional<std::map<std::string, DbValue>> TableToRow(const ColumnTable& table);

    /// A script's value as one to store. Nothing, after the error line, for nil, a table or an object.
    static std::optional<DbValue> Storable(const Value& value);

private:
    static DbValue GlobalValueCell(std::string_view valueName);
    static DbValue FirstValue(std::string_view query, DbValue::Kind kind);
    ColumnTable ReadSceneValue(std::string_view chapterName, std::string_view sceneName, std::string_view valueName,
                               std::string_view valueExt);
};

} // namespace OrvelEngine
