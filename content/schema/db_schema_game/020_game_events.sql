-- The saved state of every timed event: `data` is the JSON text of its info, one row per event name.
BEGIN;

CREATE TABLE IF NOT EXISTS game_events (
    name TEXT PRIMARY KEY NOT NULL,
    data TEXT NOT NULL DEFAULT ''
);

-- Texts come in as quoted literals whose quotes are doubled.
INSERT OR REPLACE INTO querys (name, query) VALUES
('GameEventGetData',
 'SELECT data AS value FROM game_events WHERE name = ''{0}'''),
('GameEventsGetAll',
 'SELECT name AS Name, data AS Data FROM game_events ORDER BY name'),
('GameEventAdd',
 'INSERT OR REPLACE INTO game_events (name, data) VALUES (''{0}'', ''{1}'')'),
('GameEventSetData',
 'UPDATE game_events SET data = ''{1}'' WHERE name = ''{0}''');

COMMIT;
