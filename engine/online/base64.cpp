/*
 * Turns bytes into padded Base64 and back by packing each group, 3 bytes or 4 characters, into the
 * low 24 bits of one integer and cutting it up again; empty input gives empty output.
 */
#include "engine/online/base64.h"

#include "platform/text/format.h"

#include <cstdint>

namespace OrvelEngine::Services
{

std::string Base64Encode(std::string_view bytes)
{
    static constexpr char Alphabet[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
    std::string text;
    // Four characters for each started group of three bytes: 5 bytes give (5 + 2) / 3 * 4 = 8.
    text.reserve((bytes.size() + 2) / 3 * 4);
    for (std::size_t i = 0; i < bytes.size(); i += 3)
    {
        const std::size_t count = std::min<std::size_t>(3, bytes.size() - i);
        std::uint32_t group = 0;
        for (std::size_t k = 0; k < 3; ++k)
        {
            // The cast to an unsigned byte keeps a negative char from sign-extending over the
            // bytes already packed.
            group = (group << 8) | (k < count ? static_cast<std::uint8_t>(bytes[i + k]) : 0u);
        }
        for (std::size_t k = 0; k < 4; ++k)
        {
            // A group of count bytes fills count + 1 characters: the single byte "M" gives "TQ==".
            text += k <= count ? Alphabet[(group >> (18 - 6 * k)) & 0x3F] : '=';
        }
    }
    return text;
}

Platform::Result<std::string> Base64Decode(std::string_view text)
{
    if (text.size() % 4 != 0)
    {
        return Platform::Failure{"The length of a Base64 text is not a multiple of 4."};
    }
    const auto valueOf = [](char character) -> int {
        if (character >= 'A' && character <= 'Z')
        {
            return character - 'A';
        }
        if (character >= 'a' && character <= 'z')
        {
            return character - 'a' + 26;
        }
        if (character >= '0' && character <= '9')
        {
            return character - '0' + 52;
        }
        return character == '+' ? 62 : character == '/' ? 63 : -1;
    };
    std::string bytes;
    bytes.reserve(text.size() / 4 * 3);
    for (std::size_t i = 0; i < text.size(); i += 4)
    {
        const bool last = i + 4 == text.size();
        // Padding counts only in the last group, and a '=' in third place only with one in fourth;
        // any other '=' reaches valueOf and fails.
        const int padding = last ? (text[i + 3] == '=') + (text[i + 2] == '=' && text[i + 3] == '=') : 0;
        std::uint32_t group = 0;
        for (std::size_t k = 0; k < 4; ++k)
        {
            const int value = k >= 4 - static_cast<std::size_t>(padding) ? 0 : valueOf(text[i + k]);
            if (value < 0)
            {
                return Platform::Failure{Platform::Format("'{0}' is not a Base64 character.", text[i + k])};
            }
            group = (group << 6) | static_cast<std::uint32_t>(value);
        }
        // "TQ==" has padding 2, so only the top byte of the group comes out.
        for (int k = 0; k < 3 - padding; ++k)
        {
            bytes += static_cast<char>((group >> (16 - 8 * k)) & 0xFF);
        }
    }
    return bytes;
}

} // namespace OrvelEngine::Services
