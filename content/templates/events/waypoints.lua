-- Five stages of an event in a row, for the screens and scripts that copy it.
return require("templates.events._waypoints") { count = 5 }
