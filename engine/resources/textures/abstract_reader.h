#pragma once

#include "engine/core/logger.h"
#include "platform/graphics/texture.h"
#include "platform/routines/routine.h"

#include <cstdint>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace OrvelEngine::TextureReaders
{

/// Decoded pixels, bottom row first, that are not a texture yet.
struct TextureRawDataInfo
{
    int width = 0;
    int height = 0;
    TextureFormat format = TextureFormat::Rgba32;
    std::vector<std::uint8_t> pixels;

    /// `format` is one of the three uncompressed colour formats.
    static TextureRawDataInfo FromBitmap(const Bitmap& bitmap, TextureFormat format);
};

/// What is made of a picture: the whole texture, the texture without its finest level, or one from a halved copy.
enum class TextureDecoding
{
    Whole,
    WithoutFinestLevel,
    Halved,
};

/// Makes textures of one kind of picture file. A failure is logged and gives null. Readers keep no state.
class AbstractReader
{
public:
    using FileBytes = std::optional<std::vector<std::uint8_t>>;

    /// How the readers find a file by its path, where a reader reads none of its own.
    struct FileSource
    {
        FileBytes (*read)(const std::string& path) = nullptr;
        Routine<FileBytes> (*readAsync)(std::string path) = nullptr;
    };

    /// The bundles install theirs, whose paths are asset paths; until a source is installed no file is found.
    static void SetFileSource(FileSource source);

    virtual ~AbstractReader() = default;

    /// `source` names where the bytes come from in the error lines, as a path does; empty when it is not known.
    std::shared_ptr<Texture> LoadTexture(std::span<const std::uint8_t> bytes, const std::string& source = {}) const;
    /// The texture with its finest level dropped, as Texture::DropFinestLevel does.
    std::shared_ptr<Texture> LoadTextureWithoutFinestLevel(std::span<const std::uint8_t> bytes,
                                                           const std::string& source = {}) const;
    /// The texture from a halved copy of a picture, as Texture::LoadHalvedImage reads it.
    std::shared_ptr<Texture> LoadHalvedTexture(std::span<const std::uint8_t> bytes,
                                               const std::string& source = {}) const;
    /// One of the three above, decoded a share at a time with a frame between, where the reader can, so that a
    /// large picture never holds up a frame. One without its finest level is held at `heldScale` of its size a side
    /// where that is less than a half, as Texture::HoldReduced keeps it.
    Routine<std::shared_ptr<Texture>> LoadTextureOverFrames(std::vector<std::uint8_t> bytes, TextureDecoding decoding,
                                                            std::string source = {}, float heldScale = 0.5f) const;
    std::shared_ptr<Texture> LoadTexture(const std::string& texturePath, bool supressNotFound) const;
    Routine<std::shared_ptr<Texture>> LoadTextureAsync(std::string texturePath, bool supressNotFound) const;

    /// The pixels must be enough for the size and format.
    static std::shared_ptr<Texture> CreateTextureFromTextureData(const TextureRawDataInfo& data);

protected:
    /// `kind` names the kind of file in the line for a missing one.
    explicit AbstractReader(std::string_view kind) : kind(kind) {}

    /// The path only serves the error lines, and is empty for bytes that come from nowhere known.
    virtual std::shared_ptr<Texture> Decode(std::span<const std::uint8_t> bytes, const std::string& path) const = 0;
    /// Decode, then Texture::DropFinestLevel, unless a reader can do both with less memory.
    virtual std::shared_ptr<Texture> DecodeWithoutFinestLevel(std::span<const std::uint8_t> bytes,
                                                              const std::string& path) const;
    /// Only readers of pictures that have halved copies make anything of one.
    virtual std::shared_ptr<Texture> DecodeHalved(std::span<const std::uint8_t> bytes, const std::string& path) const;
    /// The decoding of LoadTextureOverFrames; by default all at once. The bytes must outlive the routine.
    virtual Routine<std::shared_ptr<Texture>> DecodeOverFrames(std::span<const std::uint8_t> bytes,
                                                               TextureDecoding decoding, std::string path,
                                                               float heldScale) const;
    /// Files come from the installed source, unless a reader says otherwise.
    virtual FileBytes ReadFile(const std::string& path) const;
    virtual Routine<FileBytes> ReadFileAsync(std::string path) const;

    /// Logs a file that is missing, unless that is suppressed.
    bool CheckFound(const FileBytes& bytes, const std::string& path, bool supressNotFound) const;
    /// Logs `withPath`, which is a format that takes the path, or `withoutPath` when there is none.
    void LogFailure(const std::string& path, std::string_view withPath, std::string_view withoutPath) const;

    const ConsoleLogger logger{"AbstractReader"};

private:
    std::string_view kind;
};

} // namespace OrvelEngine::TextureReaders
