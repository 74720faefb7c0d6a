-- Persisted timers, and for each the finish handlers with the calls they have missed.
BEGIN;

-- finish_time is UTC, in 100 ns ticks since 0001-01-01.
CREATE TABLE IF NOT EXISTS timers (
    id          INTEGER PRIMARY KEY,
    name        TEXT NOT NULL UNIQUE,
    seconds     INTEGER NOT NULL,
    finish_time INTEGER NOT NULL DEFAULT 0,
    repeat      INTEGER NOT NULL,
    active      INTEGER NOT NULL
);

CREATE TABLE IF NOT EXISTS timer_handlers (
    id    INTEGER PRIMARY KEY,
    timer TEXT NOT NULL REFERENCES timers (name),
    name  TEXT NOT NULL,
    calls INTEGER NOT NULL DEFAULT 0,
    UNIQUE (timer, name)
);

INSERT OR REPLACE INTO querys (name, query) VALUES
('TSGetTimers',
 'SELECT name, seconds, finish_time AS time_long, repeat, active FROM timers ORDER BY id'),
('TSGetHandlers',
 'SELECT name, calls FROM timer_handlers WHERE timer = ''{0}'' ORDER BY id'),
('TSAddTimer',
 'INSERT INTO timers (name, seconds, repeat, active) VALUES (''{0}'', {1}, {2}, {3})'),
('TSDeleteTimer',
 'DELETE FROM timer_handlers WHERE timer = ''{0}''; DELETE FROM timers WHERE name = ''{0}'''),
('TSStartTimer',
 'UPDATE timers SET finish_time = {1}, seconds = {2}, active = 1 WHERE name = ''{0}'''),
('TSChangeTime',
 'UPDATE timers SET finish_time = {1}, seconds = {2} WHERE name = ''{0}'''),
('TSDeactivateTimer',
 'UPDATE timers SET active = 0 WHERE name = ''{0}'''),
('TSAddHandler',
 'INSERT OR IGNORE INTO timer_handlers (timer, name) SELECT name, ''{1}'' FROM timers WHERE name = ''{0}'''),
('TSUpdateHandler',
 'UPDATE timer_handlers SET calls = {2} WHERE timer = ''{0}'' AND name = ''{1}'''),
('TSRemoveHandler',
 'DELETE FROM timer_handlers WHERE timer = ''{0}'' AND name = ''{1}''');

COMMIT;
