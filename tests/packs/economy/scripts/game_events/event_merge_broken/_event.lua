-- Fails as it loads.
error("this event cannot load")
