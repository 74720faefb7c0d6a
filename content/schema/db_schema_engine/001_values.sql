-- The table of named queries, and the typed values that DataAccess keeps.
-- Values are TEXT so that a 64-bit number or a text of digits comes back exactly as written.
BEGIN;

CREATE TABLE IF NOT EXISTS querys (
    name  TEXT NOT NULL PRIMARY KEY,
    query TEXT NOT NULL
);

CREATE TABLE IF NOT EXISTS g_values (
    id    INTEGER PRIMARY KEY,
    name  TEXT NOT NULL UNIQUE,
    value TEXT NOT NULL,
    type  TEXT NOT NULL
);

CREATE TABLE IF NOT EXISTS chapter_values (
    chapter TEXT NOT NULL,
    name    TEXT NOT NULL,
    value   TEXT NOT NULL,
    type    TEXT NOT NULL,
    PRIMARY KEY (chapter, name)
);

CREATE TABLE IF NOT EXISTS save_ids (
    id      INTEGER PRIMARY KEY,
    chapter TEXT NOT NULL,
    scene   TEXT NOT NULL,
    UNIQUE (chapter, scene)
);

-- A value without an extension has the empty text in ext.
CREATE TABLE IF NOT EXISTS scene_values (
    save_id INTEGER NOT NULL REFERENCES save_ids (id),
    ext     TEXT NOT NULL,
    name    TEXT NOT NULL,
    value   TEXT NOT NULL,
    type    TEXT NOT NULL,
    PRIMARY KEY (save_id, ext, name)
);

INSERT OR REPLACE INTO querys (name, query) VALUES
('GlobalValueGet',
 'SELECT value, type FROM g_values WHERE name = ''{0}'''),
('GlobalValueSet',
 'INSERT INTO g_values (name, value, type) VALUES (''{0}'', ''{1}'', ''{2}'')
  ON CONFLICT (name) DO UPDATE SET value = excluded.value, type = excluded.type'),

('ChapterValueGet',
 'SELECT value, type FROM chapter_values WHERE chapter = ''{0}'' AND name = ''{1}'''),
('ChapterValueSet',
 'INSERT OR REPLACE INTO chapter_values (chapter, name, value, type) VALUES (''{0}'', ''{1}'', ''{2}'', ''{3}'')'),
('ChapterValueClearChapter',
 'DELETE FROM chapter_values WHERE chapter = ''{0}'''),

('SaveIdGet',
 'SELECT id AS value FROM save_ids WHERE chapter = ''{0}'' AND scene = ''{1}'''),
('SaveIdInsert',
 'INSERT INTO save_ids (chapter, scene) VALUES (''{0}'', ''{1}'')'),
('SaveIdGetLast',
 'SELECT id AS value FROM save_ids ORDER BY id DESC LIMIT 1'),

('SceneGetValue',
 'SELECT value, type FROM scene_values WHERE save_id = {0} AND name = ''{1}'' AND ext = '''''),
('SceneGetValueExt',
 'SELECT value, type FROM scene_values WHERE save_id = {0} AND name = ''{1}'' AND ext = ''{2}'''),
('SceneSetValue',
 'INSERT OR REPLACE INTO scene_values (save_id, name, value, ext, type)
  VALUES ({0}, ''{1}'', ''{2}'', ''{3}'', ''{4}'')'),
('SceneGetValuesByExt',
 'SELECT name, value, type FROM scene_values WHERE save_id = {0} AND ext = ''{1}'' ORDER BY rowid'),
('SceneClearChapter',
 'DELETE FROM scene_values WHERE save_id IN (SELECT id FROM save_ids WHERE chapter = ''{0}'')');

COMMIT;
