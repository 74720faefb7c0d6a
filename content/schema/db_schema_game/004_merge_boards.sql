-- Everything that the merge boards store. The types of rows are those of MergeEntityType.
BEGIN;

-- Each item key, chain name and '#' (a blocked cell) once.
CREATE TABLE IF NOT EXISTS merge_game_items_keys (
    key_id INTEGER PRIMARY KEY,
    value  TEXT NOT NULL UNIQUE
);

-- Rows are emptied and never deleted while the boards are shown, so that the ids that the views hold stay good; only
-- the start's mending of a damaged save, before any view reads them, deletes a cell's surplus rows.
CREATE TABLE IF NOT EXISTS merge_game_items (
    id     INTEGER PRIMARY KEY,
    type   INTEGER NOT NULL,
    tag    INTEGER NOT NULL DEFAULT 0,
    key_id INTEGER REFERENCES merge_game_items_keys (key_id),
    data   TEXT
);

CREATE INDEX IF NOT EXISTS merge_game_items_by_type ON merge_game_items (type, tag);

-- {0} is always the type of the rows.
INSERT OR REPLACE INTO querys (name, query) VALUES
('MergeEmptyRows', 'UPDATE merge_game_items SET key_id=NULL,data=NULL WHERE type={0}'),
('MergeEmptyRowsFrom', 'UPDATE merge_game_items SET key_id=NULL,data=NULL WHERE type={0} AND tag>={1};'),
('MergeClearData', 'UPDATE merge_game_items SET data=NULL WHERE type={0}'),
('MergeTagsOfKey', 'SELECT tag FROM merge_game_items i INNER JOIN merge_game_items_keys k USING(key_id)
    WHERE i.type={0} AND k.value=''{1}'' ORDER BY tag'),
('MergeCompletedTasks', 'SELECT tag FROM merge_game_items WHERE type={0} AND data=1'),
('MergeAddSlot', 'INSERT INTO merge_game_items (type,tag)
    VALUES ({0},(SELECT COALESCE(MAX(tag)+1,0) FROM merge_game_items WHERE type={0}))'),
('MergeStackHeight', 'SELECT MAX(tag) AS tag FROM merge_game_items WHERE type={0} AND key_id IS NOT NULL'),
('MergeStackTop', 'SELECT k.value AS key FROM merge_game_items i INNER JOIN merge_game_items_keys k USING(key_id)
    WHERE i.type={0} ORDER BY tag DESC LIMIT 1'),
('MergeStackPop', 'UPDATE merge_game_items SET key_id=NULL
    WHERE tag=(SELECT MAX(tag) FROM merge_game_items WHERE type={0} AND key_id IS NOT NULL) AND type={0}'),
('MergeOldBlockers', 'SELECT id FROM merge_game_items WHERE type={0} AND JSON_EXTRACT(data, ''$.bl'') IS NOT NULL');

COMMIT;
