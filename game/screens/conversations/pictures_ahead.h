#pragma once

#include "engine/resources/res_manager.h"
#include "platform/routines/routine.h"

#include <string>
#include <vector>

namespace Game::Windows
{

/// The sprites of a phrase that take frames to decode: the picture of its place, a key of the single sprites, and its
/// speaker's portrait group. Either is empty when there is none to load.
struct PhrasePictures
{
    std::string placeKey;
    std::string portraitGroup;
};

/// Decodes, over the frames to come, pictures that are about to be shown, and holds each until it is given others or
/// goes, so that whoever shows one then finds it loaded. They are decoded one after the other, so that a frame decodes
/// the rows of one picture at most. It leaves alone what the catalogue lacks, for the one who shows it to report.
class PicturesAhead final
{
public:
    PicturesAhead() = default;
    PicturesAhead(const PicturesAhead&) = delete;
    PicturesAhead& operator=(const PicturesAhead&) = delete;
    ~PicturesAhead();

    /// Starts on those of `pictures` that it does not hold yet, and lets go of the others that it held.
    void Fetch(const PhrasePictures& pictures);
    bool IsLoading() const;

private:
    struct Held
    {
        ResourceSystem::IResManager<ResourceSystem::IResource>* manager;
        std::string key;
        /// Not started while an earlier one loads.
        RoutineHandle load;
        bool started = false;
    };

    Routine<> LoadInTurn();

    std::vector<Held> held;
    RoutineHandle loading;
};

} // namespace Game::Windows
