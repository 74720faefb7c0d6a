-- The counts of what is new, by the name of their badge.
BEGIN;

CREATE TABLE IF NOT EXISTS badges (
    name  TEXT    NOT NULL PRIMARY KEY,
    value INTEGER NOT NULL
);

INSERT OR REPLACE INTO querys (name, query) VALUES
('BadgesGetList',
 'SELECT name, value FROM badges WHERE value > 0'),
('BadgeSetValue',
 'INSERT OR REPLACE INTO badges (name, value) VALUES (''{0}'', {1})');

COMMIT;
