-- A count of an item that is not above zero holds no item, so an item added over it counts from one. A count below
-- zero, which only a damaged save holds, would otherwise take in the additions, and the item would be missing from
-- the inventory at every start however often it was taken again.
BEGIN;

INSERT OR REPLACE INTO querys (name, query) VALUES
('InvAddItems',
 'INSERT INTO inventory (item_name, count) VALUES (''{0}'', {1})
  ON CONFLICT (item_name) DO UPDATE SET count = MAX(count, 0) + excluded.count');

COMMIT;
