-- The card collections and their cards. `data` is JSON.
BEGIN;

CREATE TABLE IF NOT EXISTS collections (
    name TEXT PRIMARY KEY,
    data TEXT NOT NULL
);

CREATE TABLE IF NOT EXISTS collection_items (
    name TEXT PRIMARY KEY,
    data TEXT NOT NULL
);

-- The SetData queries also insert, in case the transaction that added the row was rolled back.
INSERT OR REPLACE INTO querys (name, query) VALUES
('CollectionGetData',
 'SELECT data AS value FROM collections WHERE name = ''{0}'''),
('CollectionAdd',
 'INSERT INTO collections (name, data) VALUES (''{0}'', ''{1}'')'),
('CollectionSetData',
 'INSERT OR REPLACE INTO collections (name, data) VALUES (''{0}'', ''{1}'')'),
('CollectionsGetAll',
 'SELECT name, data FROM collections ORDER BY name'),
('CollectionItemGetData',
 'SELECT data AS value FROM collection_items WHERE name = ''{0}'''),
('CollectionItemAdd',
 'INSERT INTO collection_items (name, data) VALUES (''{0}'', ''{1}'')'),
('CollectionItemSetData',
 'INSERT OR REPLACE INTO collection_items (name, data) VALUES (''{0}'', ''{1}'')'),
('CollectionItemsGetAll',
 'SELECT name, data FROM collection_items ORDER BY name');

COMMIT;
