-- Persisted actions. Class names (u_actions_h) and tags (u_actions_t) are stored once each.
BEGIN;

CREATE TABLE IF NOT EXISTS u_actions_h (
    id   INTEGER PRIMARY KEY,
    name TEXT NOT NULL UNIQUE
);

CREATE TABLE IF NOT EXISTS u_actions_t (
    id   INTEGER PRIMARY KEY,
    name TEXT NOT NULL UNIQUE
);

-- state is an ActionState; 2 is Pending.
CREATE TABLE IF NOT EXISTS u_actions (
    id      INTEGER PRIMARY KEY,
    name_id INTEGER NOT NULL REFERENCES u_actions_h (id),
    tag_id  INTEGER NOT NULL REFERENCES u_actions_t (id),
    state   INTEGER NOT NULL,
    args    TEXT NOT NULL
);

-- Finished rows are kept for ever, so the search for pending ones must not scan them.
CREATE INDEX IF NOT EXISTS u_actions_pending ON u_actions (id) WHERE state = 2;

-- ActionsInsert takes class name, tag, state and parameters.
INSERT OR REPLACE INTO querys (name, query) VALUES
('ActionsInsert',
 'INSERT OR IGNORE INTO u_actions_h (name) VALUES (''{0}'');
  INSERT OR IGNORE INTO u_actions_t (name) VALUES (''{1}'');
  INSERT INTO u_actions (name_id, tag_id, state, args) VALUES (
      (SELECT id FROM u_actions_h WHERE name = ''{0}''),
      (SELECT id FROM u_actions_t WHERE name = ''{1}''), {2}, ''{3}'')'),
('ActionsGetLastId',
 'SELECT MAX(id) AS id_long FROM u_actions'),
('ActionsSetState',
 'UPDATE u_actions SET state = {1} WHERE id = {0}'),
('ActionsGetPending',
 'SELECT a.id AS id_long, h.name AS type, t.name AS tag, a.args AS args
  FROM u_actions a JOIN u_actions_h h ON h.id = a.name_id JOIN u_actions_t t ON t.id = a.tag_id
  WHERE a.state = 2 ORDER BY a.id');

COMMIT;
