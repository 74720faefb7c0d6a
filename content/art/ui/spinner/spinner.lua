return require("art.ui._spinner")(require("kit.palette").orange)
