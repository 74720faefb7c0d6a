local palette = require("kit.palette")

return require("art.ui._spinner")({ top = palette.white, bottom = palette.white, lip = palette.edge })
