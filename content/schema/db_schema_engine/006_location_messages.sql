-- Messages that wait for a location: a JSON list of [message, value] pairs, or the empty text.
BEGIN;

CREATE TABLE IF NOT EXISTS scene_messages (
    scene    TEXT NOT NULL PRIMARY KEY,
    messages TEXT NOT NULL
);

INSERT OR REPLACE INTO querys (name, query) VALUES
('SceneMessagesGet',
 'SELECT messages AS value FROM scene_messages WHERE scene = ''{0}'''),
('SceneMessagesInsert',
 'INSERT OR REPLACE INTO scene_messages (scene, messages) VALUES (''{0}'', ''{1}'')'),
('SceneMessagesUpdate',
 'UPDATE scene_messages SET messages = ''{1}'' WHERE scene = ''{0}''');

COMMIT;
