-- What the desktop test store sells: every SKU of the shop's store packs (_configs/bank_manager.lua), with a title in
-- English and Russian and a price in millionths of a dollar and of a rouble. Nothing is ever charged.
local function pack(sku, title, title_ru, cents, roubles)
    return {
        sku = sku, type = "inapp", title = title, title_ru = title_ru, usd = cents * 10000, rub = roubles * 1000000,
    }
end

return {
    pack("diamonds_1", "A handful of diamonds", "Горсть алмазов", 99, 99),
    pack("diamonds_2", "A pouch of diamonds", "Мешочек алмазов", 499, 449),
    pack("diamonds_3", "A bag of diamonds", "Мешок алмазов", 999, 899),
    pack("diamonds_4", "A box of diamonds", "Ящик алмазов", 1999, 1790),
    pack("diamonds_5", "A chest of diamonds", "Сундук алмазов", 4999, 4490),
    pack("diamonds_6", "A vault of diamonds", "Сокровищница алмазов", 9999, 8990),
    pack("gold_1", "A stack of gold", "Стопка золота", 199, 179),
    pack("gold_2", "A purse of gold", "Кошель золота", 499, 449),
    pack("gold_3", "A sack of gold", "Мешок золота", 999, 899),
    pack("gold_4", "A cart of gold", "Телега золота", 1999, 1790),
    pack("best_deal_1", "Special offer", "Особое предложение", 299, 279),
    pack("best_deal_2", "Great offer", "Отличное предложение", 799, 749),
    pack("best_deal_3", "Best offer", "Лучшее предложение", 1499, 1390),
    pack("golden_pass", "Golden pass", "Золотой пропуск", 999, 899),
}
