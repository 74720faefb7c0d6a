SKU = "golden_pass"
items = {}
