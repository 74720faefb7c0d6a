#pragma once

#include <string>
#include <string_view>

namespace DovaDiz
{

/// Why an archive operation failed. Log lines show these names.
enum class MzError
{
    NoError,
    UndefinedError,
    TooManyFiles,
    FileTooLarge,
    UnsupportedMethod,
    UnsupportedEncryption,
    UnsupportedFeature,
    FailedFindingCentralDir,
    NotAnArchive,
    InvalidHeaderOrCorrupted,
    UnsupportedMultidisk,
    DecompressionFailed,
    CompressionFailed,
    UnexpectedDecompressedSize,
    CrcCheckFailed,
    UnsupportedCdirSize,
    AllocFailed,
    FileOpenFailed,
    FileCreateFailed,
    FileWriteFailed,
    FileReadFailed,
    FileCloseFailed,
    FileSeekFailed,
    FileStatFailed,
    InvalidParameter,
    InvalidFilename,
    BufTooSmall,
    InternalError,
    FileNotFound,
    ArchiveTooLarge,
    ValidationFailed,
    WriteCallbackFailed,
    TotalErrors,
    DzNoError,
    DzIncorrectEntryId,
    DzUnableCreateDir,
};

/// The version of the archive library, for the start-up log.
std::string Version();

/// Translates one of libzip's `ZIP_ER_` codes.
MzError ErrorFromLibrary(int code);

/// Writes the error line "className: [error] message".
void LogCodedError(std::string_view className, MzError error, std::string_view message);

/// Writes the error line "className: message".
void LogPlainError(std::string_view className, std::string_view message);

} // namespace DovaDiz
