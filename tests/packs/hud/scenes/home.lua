return require("scenes._badged")("home")
