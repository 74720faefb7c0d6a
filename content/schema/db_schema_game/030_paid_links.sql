-- The reward links that have paid: the check value of each and the text it covers, written in the transaction that
-- grants the link's reward, so that a link pays once however often and however it comes.
BEGIN;

CREATE TABLE IF NOT EXISTS paid_links (
    link        TEXT    NOT NULL PRIMARY KEY,
    check_value INTEGER NOT NULL,
    paid_at     INTEGER NOT NULL
);

-- Texts come in as quoted literals whose quotes are doubled.
INSERT OR REPLACE INTO querys (name, query) VALUES
('PaidLinkFind',
 'SELECT COUNT(*) AS result FROM paid_links WHERE link = ''{0}'' AND check_value = {1}'),
('PaidLinkAdd',
 'INSERT OR IGNORE INTO paid_links (link, check_value, paid_at) VALUES (''{0}'', {1}, strftime(''%s'', ''now''))');

COMMIT;
