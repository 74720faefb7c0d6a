-- Every special offer that was chosen, from its choice to its end: `sku` and `sku_price` (US cents) name the pack that
-- was priced or bought, `start` and `end` are Unix seconds, and `info` is what the offers script noted.
BEGIN;

CREATE TABLE IF NOT EXISTS offers (
    id        INTEGER PRIMARY KEY AUTOINCREMENT,
    offer_id  TEXT    NOT NULL,
    sku       TEXT    NOT NULL DEFAULT '',
    sku_price INTEGER NOT NULL DEFAULT 0,
    start     INTEGER,
    end       INTEGER,
    paid      INTEGER NOT NULL DEFAULT 0,
    info      TEXT    NOT NULL DEFAULT ''
);

-- Texts come in as quoted literals whose quotes are doubled.
INSERT OR REPLACE INTO querys (name, query) VALUES
('OfferCreate',
 'INSERT INTO offers (offer_id, sku, sku_price, info) VALUES (''{0}'', ''{1}'', {2}, ''{3}'')'),
('OfferStart',
 'UPDATE offers SET start = {1} WHERE id = {0}'),
('OfferEnd1',
 'UPDATE offers SET end = {1}, paid = {2} WHERE id = {0}'),
('OfferEnd2',
 'UPDATE offers SET end = {1}, paid = {2}, info = ''{3}'' WHERE id = {0}'),
('OfferSetPack',
 'UPDATE offers SET sku = ''{1}'', sku_price = {2} WHERE id = {0}');

COMMIT;
