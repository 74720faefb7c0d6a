return require("scenes._badged")("shed")
