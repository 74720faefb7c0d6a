/*
 * Translates libzip's error codes into MzError and writes error lines to the platform console,
 * with or without a code. The parts share no state, and logging does not translate: a caller with
 * a libzip code passes it through ErrorFromLibrary first.
 */
#include "engine/resources/zip/zip_error.h"

#include "platform/core/console.h"
#include "platform/text/enum_names.h"

#include <fmt/format.h>
#include <zip.h>

namespace DovaDiz
{

// The version of the library in use at run time, which can differ from that of the headers
// compiled against.
std::string Version()
{
    return zip_libzip_version();
}

// Takes a ZIP_ER code, not a system errno. Several codes share one result, so the mapping cannot
// be reversed: a missing and a wrong password both become UnsupportedEncryption. Codes without a
// case become UndefinedError.
MzError ErrorFromLibrary(int code)
{
    switch (code)
    {
    case ZIP_ER_OK:
        return MzError::NoError;
    case ZIP_ER_MULTIDISK:
        return MzError::UnsupportedMultidisk;
    case ZIP_ER_CLOSE:
        return MzError::FileCloseFailed;
    case ZIP_ER_SEEK:
    case ZIP_ER_TELL:
        return MzError::FileSeekFailed;
    case ZIP_ER_READ:
    case ZIP_ER_EOF:
        return MzError::FileReadFailed;
    case ZIP_ER_WRITE:
        return MzError::FileWriteFailed;
    case ZIP_ER_CRC:
        return MzError::CrcCheckFailed;
    case ZIP_ER_NOENT:
        return MzError::FileNotFound;
    case ZIP_ER_EXISTS:
        return MzError::InvalidFilename;
    case ZIP_ER_OPEN:
        return MzError::FileOpenFailed;
    case ZIP_ER_ZLIB:
    case ZIP_ER_COMPRESSED_DATA:
        return MzError::DecompressionFailed;
    case ZIP_ER_MEMORY:
        return MzError::AllocFailed;
    case ZIP_ER_COMPNOTSUPP:
        return MzError::UnsupportedMethod;
    case ZIP_ER_INVAL:
        return MzError::InvalidParameter;
    case ZIP_ER_NOZIP:
        return MzError::NotAnArchive;
    case ZIP_ER_INTERNAL:
        return MzError::InternalError;
    case ZIP_ER_INCONS:
        return MzError::InvalidHeaderOrCorrupted;
    case ZIP_ER_ENCRNOTSUPP:
    case ZIP_ER_NOPASSWD:
    case ZIP_ER_WRONGPASSWD:
        return MzError::UnsupportedEncryption;
    case ZIP_ER_OPNOTSUPP:
        return MzError::UnsupportedFeature;
    default:
        return MzError::UndefinedError;
    }
}

void LogCodedError(std::string_view className, MzError error, std::string_view message)
{
    // The message is an argument and not the format string, so braces in it are printed as they
    // are.
    Platform::Console::Error(fmt::format("{}: [{}] {}", className, Platform::EnumName(error), message));
}

void LogPlainError(std::string_view className, std::string_view message)
{
    Platform::Console::Error(fmt::format("{}: {}", className, message));
}

} // namespace DovaDiz
