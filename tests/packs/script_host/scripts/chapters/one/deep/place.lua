return "deep "
