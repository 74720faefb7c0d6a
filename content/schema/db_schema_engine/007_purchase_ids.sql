-- The store's transaction id of each purchase recorded since, so that a record that is made again, after a game was
-- ended between the verdict on its receipt and the verdict's removal from the queue, counts once.
BEGIN;

CREATE TABLE IF NOT EXISTS purchase_ids (
    payment_id TEXT NOT NULL PRIMARY KEY
);

INSERT OR REPLACE INTO querys (name, query) VALUES
('PurchaseIdFind',
 'SELECT COUNT(*) AS result FROM purchase_ids WHERE payment_id = ''{0}'''),
('PurchaseIdAdd',
 'INSERT INTO purchase_ids (payment_id) VALUES (''{0}'')');

COMMIT;
