-- A reward link is kept as paid under what it grants (its type prefix and its parameters in one fixed spelling), so
-- that the same link spelt another way does not pay again. A link kept under the text it was spelt in still counts.
BEGIN;

INSERT OR REPLACE INTO querys (name, query) VALUES
('PaidLinkFind',
 'SELECT COUNT(*) AS result FROM paid_links WHERE link = ''{0}'' OR link = ''{1}''');

COMMIT;
