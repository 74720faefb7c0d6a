local BaseChainInfo = import("BaseChainInfo")
local ChainType = import("ChainType")
local CurrencyChainInfo = import("CurrencyChainInfo")
local CurrencyType = import("Game.CurrencyType")

function extern_FetchSettitngs(settings)
    settings.BoardSize = { 5, 4 }
    settings.BoardItemMoveTime = 0.2
    settings.BoardItemDropTime = 0.4
    settings.BoardItemMergeMoveTime = 0.1
    settings.BoardItemMergeTime = 0.2
    settings.BubbleLifeTime = 60
    settings.BubbleTimeoutItem = "gc1"
    local chains = settings.ChainsInfo
    chains:Add("ab", BaseChainInfo("ab", 3, "Balls", ChainType.Item))
    chains:Add("cd", BaseChainInfo("cd", 2, "Cards", ChainType.Item))
    chains:Add("bx", BaseChainInfo("bx", 1, "Boxes", ChainType.Box))
    chains:Add("gc", CurrencyChainInfo("gc", 1, "Gold", ChainType.Currency, CurrencyType.Gold))
end

function extern_GetItemSellPrice(_, level) return 5 * level end
function extern_GetCurrencyValue() return 7 end
function extern_IsContainerWithLockedItems() return false end
function extern_GetAdsBubbleItem() return nil end
function extern_OpenBubbleByAds() end
function extern_AdsBubbleItemRemoved() end
function extern_TryShowTutorial() return false end
function extern_OnClickBack() print("back clicked") end

function extern_CheckTutorial() end
function extern_OnDragBeginCell() end
function extern_OnMergeItems() end
function extern_OnCellDoubleClick() end
function extern_OnTaskCompleteByClick() end
function extern_OnSellItem() end
