error("this script is broken {0}")
