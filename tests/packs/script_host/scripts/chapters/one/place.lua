return "one "
