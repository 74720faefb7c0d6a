#pragma once

#include <string>

/// What the player is told when the start cannot go on for want of the game's own files. The texts are built in, in
/// English and Russian, since the strings are part of what failed.
namespace OrvelEngine::StartUpAlerts
{

struct Alert
{
    std::string title;
    std::string message;
    std::string button;
};

/// The content package at `path` cannot be opened or read.
Alert DamagedContent(const std::string& path);
/// A script of the content does not load; `error` is what Lua says, its file and line first.
Alert BrokenScript(const std::string& error);

} // namespace OrvelEngine::StartUpAlerts
