-- The quest inventory. An item keeps its place until its count reaches zero.
BEGIN;

CREATE TABLE IF NOT EXISTS inventory (
    id        INTEGER PRIMARY KEY,
    item_name TEXT NOT NULL UNIQUE,
    count     INTEGER NOT NULL
);

INSERT OR REPLACE INTO querys (name, query) VALUES
('InvGetList',
 'SELECT item_name FROM inventory WHERE count > 0 ORDER BY id'),
('InvAddItems',
 'INSERT INTO inventory (item_name, count) VALUES (''{0}'', {1})
  ON CONFLICT (item_name) DO UPDATE SET count = count + excluded.count'),
('InvRemoveItems',
 'DELETE FROM inventory WHERE item_name = ''{0}'' AND count <= {1};
  UPDATE inventory SET count = count - ({1}) WHERE item_name = ''{0}'''),
('InvGetNumOfItem',
 'SELECT count AS value FROM inventory WHERE item_name = ''{0}''');

COMMIT;
