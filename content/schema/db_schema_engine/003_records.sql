-- Things that have happened once and for all: purchases, finished tutorials, received gifts.
BEGIN;

-- complete_date is Unix time in whole seconds.
CREATE TABLE IF NOT EXISTS purchases (
    id            INTEGER PRIMARY KEY,
    iap_name      TEXT NOT NULL,
    complete_date INTEGER NOT NULL
);

CREATE TABLE IF NOT EXISTS tutorial (
    id   INTEGER PRIMARY KEY,
    name TEXT NOT NULL UNIQUE ON CONFLICT IGNORE
);

CREATE TABLE IF NOT EXISTS gifts (
    id INTEGER PRIMARY KEY
);

INSERT OR REPLACE INTO querys (name, query) VALUES
('AddPurchase',
 'INSERT INTO purchases (iap_name, complete_date) VALUES (''{0}'', strftime(''%s'', ''now''))'),
('GetPurchasesCount',
 'SELECT COUNT(*) AS result FROM purchases'),
('GetPurchasesCountByName',
 'SELECT COUNT(*) AS result FROM purchases WHERE iap_name = ''{0}'''),
('GiftSelect',
 'SELECT id AS value_long FROM gifts WHERE id = {0}'),
('GiftStore',
 'INSERT OR IGNORE INTO gifts (id) VALUES ({0})');

COMMIT;
