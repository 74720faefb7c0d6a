-- Defines hooks that print "trace: OWNER.Hook arguments" and then do what `actions` has under their name.
return function(owner, hooks, actions)
    for hook in hooks:gmatch("%S+") do
        _G["extern_" .. hook] = function(...)
            local words = { "trace: " .. owner .. "." .. hook }
            for index = 1, select("#", ...) do
                local argument = select(index, ...)
                words[#words + 1] = type(argument) == "userdata" and argument.Name or tostring(argument)
            end
            print(table.concat(words, " "))
            local action = actions and actions[hook]
            return action ~= nil and action(...) or false
        end
    end
end
