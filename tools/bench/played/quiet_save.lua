-- Leaves a save on which the game opens straight on the main screen, at full energy and with the music off.
package.path = args[1] .. "/lib/?.lua"
require("game").start()
wait(1)
tap("Hud/Options")
wait(1)
tap("WinOptions/Music")
tap("WinOptions/CloseButton")
wait(1)
