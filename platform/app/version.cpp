/*
 * Returns the ORVEL_VERSION macro, fixed when this code is compiled.
 */
#include "platform/app/version.h"

const char* Platform::ProgramVersion()
{
    return ORVEL_VERSION;
}
