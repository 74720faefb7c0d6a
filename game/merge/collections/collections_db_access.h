#pragma once

#include "engine/persistence/sqlite/column_name.h"

#include <string>
#include <vector>

namespace Game::Collections
{

/// The saved state of the collections and their cards: one JSON text for each, by name.
class CollectionsDbAccess
{
public:
    struct Entry
    {
        std::string Name;
        std::string Data;

        static Columns<Entry> ColumnNames();
    };

    /// The row of one collection or card. It is added by the first `Save`.
    class Row
    {
    public:
        static Row OfCollection(std::string name) { return {"Collection", std::move(name)}; }
        static Row OfItem(std::string name) { return {"CollectionItem", std::move(name)}; }

        /// "{}" when nothing was saved yet.
        std::string Load();
        void Save(const std::string& json);

    private:
        Row(std::string queryPrefix, std::string name) : queryPrefix(std::move(queryPrefix)), name(std::move(name)) {}

        std::string queryPrefix;
        std::string name;
        bool saved = false;
    };

    static std::vector<Entry> GetAllCollections();
    static std::vector<Entry> GetAllItems();
};

} // namespace Game::Collections
