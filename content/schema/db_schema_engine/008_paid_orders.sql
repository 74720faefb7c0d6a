-- The store's order id of each purchase whose reward is paid. It is written in the transaction that pays the reward,
-- so that no later path (a purchase left unfinished at the store, a restore, the store's list of owned purchases)
-- pays the same order again.
BEGIN;

CREATE TABLE IF NOT EXISTS paid_orders (
    order_id TEXT NOT NULL PRIMARY KEY,
    sku      TEXT NOT NULL,
    paid_at  INTEGER NOT NULL
);

INSERT OR REPLACE INTO querys (name, query) VALUES
('PaidOrderFind',
 'SELECT COUNT(*) AS result FROM paid_orders WHERE order_id = ''{0}'''),
('PaidOrderAdd',
 'INSERT OR IGNORE INTO paid_orders (order_id, sku, paid_at) VALUES (''{0}'', ''{1}'', strftime(''%s'', ''now''))');

COMMIT;
