/*
 * Tests reading, writing, streaming and extracting of zip archives, and the manager that shares
 * open packs. Archives come from the zip program, from ZipWriter through Zip(), or from Zip() with
 * single bytes of the result altered. The altered ones must be refused or read correctly, but
 * never give wrong data. Several tests patch the central directory, whose records start with
 * "PK\1\2" and hold the unpacked size in bytes 24 to 27, lowest byte first. The zip and unzip
 * programs have to be installed.
 */
#include "engine/resources/catalogue/zip_packs_manager.h"
#include "engine/resources/md5_utils.h"
#include "engine/resources/zip/zip_pack.h"
#include "engine/resources/zip/zip_reader.h"
#include "engine/resources/zip/zip_writer.h"
#include "platform/os/files.h"
#include "platform/text/format.h"
#include "platform/text/strings.h"
#include "tests/engine/resources/test_package.h"

#include <gmock/gmock.h>

#include <thread>

namespace OrvelEngine::ResourceSystem
{
namespace
{

using namespace DovaDiz;
using namespace Testing;
using namespace std::string_literals;

class ZipTest : public PackageTest
{
protected:
    std::string PathOf(const std::string& name) const { return (contentFolder / name).string(); }
    bool Run(const std::string& command) const { return RunIn(contentFolder.Path(), command); }

    // 30000 words of five letters and the 29999 spaces between them make 179999 characters. Being
    // so repetitive, they pack down to very little.
    const std::string longText = Strings::Join(std::vector<std::string>(30000, "merge"), " ");
};

/// The whole of an entry read through a stream of its own, `chunk` bytes at a time; nothing when the stream fails.
std::optional<std::string> Streamed(const StreamedEntry& entry, std::size_t chunk)
{
    // Each call opens a new stream, so it reads from the start whatever other streams of the entry
    // have done.
    const auto stream = entry.Open();
    if (!stream)
    {
        return std::nullopt;
    }
    std::string text;
    std::vector<std::uint8_t> buffer(chunk);
    while (true)
    {
        const auto read = stream->Read(buffer);
        if (!read)
        {
            return std::nullopt;
        }
        text.append(buffer.begin(), buffer.begin() + static_cast<std::ptrdiff_t>(*read));
        // A read that fills less than the buffer marks the end. When the length is a multiple of
        // the chunk, the end shows as one more read of 0 bytes: 14 bytes by 7 are read as 7, 7 and
        // 0. So `chunk` must be above zero, or the loop would never end.
        if (*read < chunk)
        {
            return text;
        }
    }
}

TEST_F(ZipTest, ReadsWhatTheZipProgramWrote)
{
    WriteContent("tree/Long.txt", longText);
    WriteContent("secret.txt", "hidden");
    // The first command adds the folder itself and Long.txt, the second an encrypted file. That
    // makes three entries, of which two are files.
    ASSERT_TRUE(Run("zip -qr9 архив.zip tree && zip -q -P word архив.zip secret.txt"));
    ExpectError("ZipReader: Unsupported entry secret.txt");

    ZipReader reader;
    ASSERT_TRUE(reader.OpenFile(PathOf("архив.zip")));
    EXPECT_EQ(reader.GetNumberEntries(), 3u);
    EXPECT_EQ(reader.GetNumberFiles(), 2u);
    EXPECT_EQ(reader.GetEntries().front().ToString(), "tree/");
    EXPECT_EQ(reader.GetExtFiles().size(), 1u);
    // An encrypted entry is counted but can't be located.
    EXPECT_FALSE(reader.LocateEntry("secret.txt"));
    // With false the case of letters matters, and the entry is called tree/Long.txt. The same
    // lookup without the flag finds it below.
    EXPECT_FALSE(reader.LocateEntry("tree/long.txt", false));

    const auto entry = reader.LocateEntry("tree/long.txt");
    ASSERT_TRUE(entry);
    EXPECT_THAT(entry->ToString(), testing::EndsWith("/179999] Deflate Best"));

    // One byte more than the entry needs: a larger buffer is accepted, and the '#' at its end must
    // stay untouched.
    std::vector<std::uint8_t> buffer(longText.size() + 1, '#');
    ASSERT_TRUE(reader.ReadEntryToMemory(*entry, buffer));
    EXPECT_EQ(buffer, BytesOf(longText + '#'));
    ASSERT_TRUE(reader.SaveEntryToFile(*entry, PathOf("copy.txt")));
    EXPECT_EQ(*Files::ReadText(PathOf("copy.txt")), longText);

    ExpectError("ZipReader: [BufTooSmall] Unable read entry to memory");
    EXPECT_FALSE(reader.ReadEntryToMemory(*entry, std::span(buffer).first(10)));
    ExpectError("ZipReader: [DzIncorrectEntryId] Can't locate entry by id [3]'");
    // The three entries have the ids 0 to 2, so 3 is the first one out of range.
    EXPECT_FALSE(reader.LocateEntry(3));
}

TEST_F(ZipTest, WritesWhatUnzipAcceptsEvenIfASourceFileIsGoneByThen)
{
    WriteContent("log.txt", longText);
    ZipWriter writer(PathOf("out.zip"));
    writer.SetCompressLevel(ZipWriter::BestLevel);
    EXPECT_TRUE(writer.AddFile(PathOf("log.txt"), "logs/log.txt"));
    // The level applies to what is added after it, so one archive can hold both packed and stored
    // entries.
    writer.SetCompressLevel(ZipWriter::StoreLevel);
    EXPECT_TRUE(writer.AddBuffer("empty", ""));
    // The contents must have been taken when the file was added, as it no longer exists when the
    // archive is finished. The failed second attempt must not spoil what the archive already
    // holds.
    std::filesystem::remove(PathOf("log.txt"));
    ExpectError("ZipWriter: [FileOpenFailed] Can't add file to archive");
    EXPECT_FALSE(writer.AddFile(PathOf("log.txt"), "again"));
    ASSERT_TRUE(writer.Dispose());

    // The first unzip checks the archive and its checksums, and the second unpacks it for the
    // comparison below.
    ASSERT_TRUE(Run("unzip -tq out.zip > /dev/null && unzip -q out.zip"));
    EXPECT_EQ(*Files::ReadText(PathOf("logs/log.txt")), longText);
    EXPECT_LT(Files::Size(PathOf("out.zip")), 2000);
}

TEST_F(ZipTest, WriterReportsMisuseAndFailedWrites)
{
    ZipWriter memory;
    ZipReader reader;
    // An archive without entries is still valid and opens. It can be finalized only once.
    EXPECT_TRUE(reader.OpenBuffer(memory.FinalizeArchiveInMemory().value()));
    ExpectError("ZipWriter: Memory archive is already finalized!");
    EXPECT_FALSE(memory.FinalizeArchiveInMemory());

    ExpectError("ZipWriter: Memory archive is not finalized!");
    // The temporary writer dies at the end of this line without having been finalized, which must
    // be reported.
    ZipWriter().AddBuffer("a", "b");
    ExpectError("Can't open file '");
    EXPECT_FALSE(ZipWriter(PathOf("no/folder.zip")).Dispose());
    ExpectError("ZipWriter: [FileWriteFailed] Can't finalize file archive!");
    // On Linux this device can be opened, but each write to it fails as if the disk were full.
    EXPECT_FALSE(ZipWriter("/dev/full").Dispose());
}

TEST_F(ZipTest, ReadsArchivesStoredInArchivesInPlaceFromSeveralThreads)
{
    // The padding entry comes first, so that inner.zip lies further inside middle.zip and a
    // wrongly computed offset would show.
    WriteContent("middle.zip", Zip({{"padding", "x"}, {"inner.zip", Zip({{"a.txt", longText}})}}, 0));
    WriteContent("packed.zip", Zip({{"a.txt", longText}}, 0));
    // zip normally stores files ending in .zip without packing them. The -n option replaces that
    // list of endings, so packed.zip does get compressed, while -0 stores middle.zip as it is.
    ASSERT_TRUE(Run("zip -q -n .none outer.zip packed.zip && zip -q0 outer.zip middle.zip"));

    auto outer = ZipPack::OpenFromPath(PathOf("outer.zip"));
    EXPECT_FALSE(outer->OpenFromUncompressedZipPack("absent.zip"));
    ExpectError("Can't create reader from store zip file");
    // A compressed archive can't be read in place and is an error, whereas an absent one just
    // gives nothing.
    EXPECT_FALSE(outer->OpenFromUncompressedZipPack("packed.zip"));

    // The pack of middle.zip is a temporary that is gone after this line, and the outer one is let
    // go next. The inner pack has to keep alive whatever it reads from, and must still answer
    // after Dispose().
    const auto inner = outer->OpenFromUncompressedZipPack("MIDDLE.zip")->OpenFromUncompressedZipPack("inner.zip");
    outer.reset();
    inner->Dispose();
    // Declared after `inner`, so it is destroyed first: the threads are joined there, before the
    // pack they use can go.
    std::vector<std::jthread> threads;
    for (int i = 0; i < 4; ++i)
    {
        threads.emplace_back([&] { EXPECT_EQ(inner->GetEntryString("a.txt"), longText); });
    }
}

TEST_F(ZipTest, StreamsEntriesInPartsFromArchivesInAnArchiveAfterThePacksHaveGone)
{
    WriteContent("deflated.zip", Zip({{"a.txt", longText}, {"empty", ""}}, 9));
    WriteContent("stored.zip", Zip({{"a.txt", longText}, {"empty", ""}}, 0));
    ASSERT_TRUE(Run("zip -q0 outer.zip deflated.zip stored.zip"));
    auto outer = ZipPack::OpenFromPath(PathOf("outer.zip"));
    for (const char* archive : {"deflated.zip", "stored.zip"})
    {
        auto pack = outer->OpenFromUncompressedZipPack(archive);
        const auto entry = pack->TryGetEntryStream("A.txt");
        const auto empty = pack->TryGetEntryStream("empty");
        EXPECT_FALSE(pack->TryGetEntryStream("absent.txt"));
        // The entries must outlive the pack they came from, so it is released before anything is
        // read.
        pack.reset();
        ASSERT_TRUE(entry);
        EXPECT_EQ(entry->Size(), longText.size());
        // At once, each with a reader of its own, and again from the start.
        EXPECT_EQ(Streamed(*entry, 4096), longText) << archive;
        const auto first = entry->Open();
        const auto second = entry->Open();
        std::vector<std::uint8_t> one(7);
        std::vector<std::uint8_t> other(7);
        ASSERT_EQ(first->Read(one), 7u);
        ASSERT_EQ(second->Read(other), 7u);
        // The second read of one stream must go on from byte 7, "erge me", though the other stream
        // has read "merge m" from the start in between.
        ASSERT_EQ(first->Read(one), 7u);
        EXPECT_EQ(std::string(one.begin(), one.end()), longText.substr(7, 7)) << archive;
        EXPECT_EQ(std::string(other.begin(), other.end()), longText.substr(0, 7)) << archive;
        // 179999 is 25714 times 7 and 1 more, so the last read brings a single byte.
        EXPECT_EQ(Streamed(*entry, 7), longText) << archive;
        EXPECT_EQ(Streamed(*empty, 16), "") << archive;
    }
}

TEST_F(ZipTest, NoDamageToAnArchiveYieldsWrongData)
{
    AllowError("Zip");
    const std::string text = longText.substr(0, 300);
    for (const int level : {0, 9})
    {
        const std::string whole = Zip({{"a", text}}, level);
        // Every third byte of the archive serves both as a place to cut it and as a byte to
        // damage. A cut archive must not open at all.
        for (std::size_t at = 0; at < whole.size(); at += 3)
        {
            EXPECT_FALSE(ZipPack::OpenFromMemory("cut", BytesOf(whole.substr(0, at))));

            auto bytes = BytesOf(whole);
            bytes[at] ^= 0x01;
            const auto pack = ZipPack::OpenFromMemory("flipped", bytes);
            const auto read = pack ? pack->TryGetEntryString("a") : std::nullopt;
            // Some flipped bits do no harm and others make the pack or the entry unreadable. A
            // refusal is replaced by the expected text, so the check fails only when wrong data
            // comes back.
            EXPECT_EQ(read.value_or(text), text) << "byte " << at;
            const auto entry = pack ? pack->TryGetEntryStream("a") : nullptr;
            EXPECT_EQ(entry ? Streamed(*entry, 64).value_or(text) : text, text) << "byte " << at;
        }
    }
    // Makes sure that the loop did reach both defences, the one on opening and the checksum on
    // reading.
    EXPECT_GT(LogCount("[NotAnArchive] Unable open buffer"), 0);
    EXPECT_GT(LogCount("[CrcCheckFailed] Unable read entry to memory"), 0);
}

TEST_F(ZipTest, RefusesEqualNamesAndOversizedEntries)
{
    const auto twins = BytesOf(Zip({{"a.txt", "1"}, {"A.txt", "2"}}));
    // Names that differ only in case count as equal. Such a pack opens when the last argument is
    // false, and is refused by default.
    EXPECT_EQ(ZipPack::OpenFromMemory("twins", twins, false)->GetEntryString("A.txt"), "2");
    ExpectError("two entries named 'A.txt'");
    EXPECT_FALSE(ZipPack::OpenFromMemory("twins", twins));

    std::string huge = Zip({{"a", longText}});
    // The highest of the four size bytes. Set to 0x90, it turns 179999 into about 2.4 billion,
    // more than a signed 32-bit number can hold.
    const std::size_t topByteOfSize = huge.rfind("PK\1\2") + 27;
    huge[topByteOfSize] = '\x90';
    ExpectError("is too large");
    EXPECT_FALSE(ZipPack::OpenFromMemory("huge", BytesOf(huge))->TryGetEntryData("a"));

    // A large archive lends none of its size to a small entry that claims a hundred megabytes.
    std::string noise(200'000, '\0');
    // A fixed seed gives the same noise in each run. Noise hardly compresses, so the archive
    // really is some 200 KB in size.
    std::ranges::generate(noise, [state = 1u]() mutable { return static_cast<char>((state *= 1103515245u) >> 24); });
    std::string claiming = Zip({{"noise", noise}, {"a", longText}});
    // The last record belongs to "a", which was added last. The bytes 00 00 40 06 read as
    // 0x06400000, or 104857600. The length of 4 is given because the string would otherwise end at
    // its first zero.
    claiming.replace(claiming.rfind("PK\1\2") + 24, 4, std::string("\0\0\x40\x06", 4));
    const auto pack = ZipPack::OpenFromMemory("claiming", BytesOf(claiming));
    EXPECT_FALSE(pack->TryGetEntryData("a"));
    EXPECT_FALSE(pack->TryGetEntryStream("a"));
    // One error for each of the two refusals above, while the honest entry beside it can still be
    // read.
    EXPECT_EQ(LogCount("Entry 'a' of zip 'claiming' is too large: 104857600 bytes!"), 2);
    EXPECT_EQ(pack->TryGetEntryData("noise"), BytesOf(noise));
}

TEST_F(ZipTest, AnEntryWhoseSizeWasDamagedToNothingIsNotReadAsEmpty)
{
    AllowError("ZipReader: [UnexpectedDecompressedSize] Unable read entry to memory");
    for (const int level : {0, 9})
    {
        std::string damaged = Zip({{"empty", ""}, {"list.sprites", "wave {Rect=0 0 4 8}"}}, level);
        // The last record is that of list.sprites, so the entry that really is empty keeps its
        // true size and must still be read as empty.
        const std::size_t size = damaged.rfind("PK\1\2") + 24;
        damaged.replace(size, 4, std::string(4, '\0'));
        const auto pack = ZipPack::OpenFromMemory("damaged", BytesOf(damaged));
        ASSERT_TRUE(pack);
        EXPECT_EQ(pack->TryGetEntryData("empty"), std::vector<std::uint8_t>()) << level;
        EXPECT_FALSE(pack->TryGetEntryData("list.sprites")) << level;
        EXPECT_FALSE(pack->TryGetEntryStrings("list.sprites")) << level;
    }
    // Two failed reads at each of the two levels.
    EXPECT_EQ(LogCount("[UnexpectedDecompressedSize] Unable read entry to memory"), 4);
}

TEST_F(ZipTest, AnEntrySavedToAFileStaysWithinItsLimit)
{
    const std::string whole = Zip({{"a", longText}}, 9);
    const std::string path = PathOf("a.txt");
    ZipReader reader;
    ASSERT_TRUE(reader.OpenBuffer(BytesOf(whole)));
    const auto entry = reader.LocateEntry("a");
    ASSERT_TRUE(entry);

    // A few kilobytes that unpack to far more: refused from what they declare, before the file is touched.
    ASSERT_TRUE(Files::Write(path, "kept"));
    ExpectError(Format("ZipReader: [FileTooLarge] Entry a unpacks to more than {0} bytes", longText.size() - 1));
    ExpectError("Can't save entry to file a");
    EXPECT_FALSE(reader.SaveEntryToFile(*entry, path, longText.size() - 1));
    EXPECT_EQ(*Files::ReadText(path), "kept");
    // A limit equal to the size is enough, so the limit itself is still allowed.
    EXPECT_TRUE(reader.SaveEntryToFile(*entry, path, longText.size()));
    EXPECT_EQ(*Files::ReadText(path), longText);

    // One that declares less than it inflates to is stopped at what it declared, and nothing of it is left.
    std::string understated = whole;
    const std::size_t size = understated.rfind("PK\1\2") + 24;
    // The entry now declares 16 bytes, well within the limit of 1000, so the check made in advance
    // lets it pass and only the unpacking itself can find the lie.
    understated.replace(size, 4, std::string("\x10\x00\x00\x00", 4));
    ZipReader lying;
    ASSERT_TRUE(lying.OpenBuffer(BytesOf(understated)));
    ExpectError("Can't save entry to file a");
    EXPECT_FALSE(lying.SaveEntryToFile(*lying.LocateEntry("a"), path, 1000));
    // The file held the text saved earlier, so its absence shows that the failed save removed it.
    EXPECT_FALSE(Files::IsFile(path));
}

TEST_F(ZipTest, AnEntryThatCannotBeReadIsNamedWithItsPack)
{
    WriteContent("atlas.zip", Zip({{"a.txt", "1"}}));
    const auto pack = ZipPack::OpenFromPath(PathOf("atlas.zip"));
    EXPECT_FALSE(pack->GetEntryData("b.png"));
    EXPECT_FALSE(pack->GetEntryString("b.txt"));
    EXPECT_FALSE(pack->GetEntryStrings("b.sprites"));
    // Each way of reading names itself, the entry and the path of the pack in its error.
    for (const auto& [what, entry] : {std::pair{"data", "b.png"}, {"string", "b.txt"}, {"strings", "b.sprites"}})
    {
        ExpectError(Platform::Format("ZipPack: Can't get {0} for entry '{1}' from zip: '{2}'!", what, entry,
                                     PathOf("atlas.zip")));
    }
    ExpectError("ZipPack: Can't find zip archive at path: '" + PathOf("gone.zip") + "'!");
    EXPECT_FALSE(ZipPack::OpenFromPath(PathOf("gone.zip")));
}

TEST_F(ZipTest, DecodesLinesByTheirByteOrderMark)
{
    // Lines may end in CRLF, CR or LF; empty ones are dropped and leading spaces stay. Without a
    // mark, each byte beyond ASCII turns into a question mark, so the two bytes of é give two. The
    // UTF-32 mark FF FE 00 00 begins with the UTF-16 mark FF FE, so the longer one must be tried
    // first. The face is a surrogate pair, D83D DE00. The s suffix keeps the zero bytes inside the
    // strings.
    const std::vector<std::pair<std::string, std::vector<std::string>>> cases = {
        {"", {}},
        {"a\r\n\r\n b\rc\n", {"a", " b", "c"}},
        {"é", {"??"}},
        {"\xef\xbb\xbfé", {"é"}},
        {"\xff\xfe\xe9\0\n\0\x3d\xd8\x00\xde"s, {"é", "😀"}},
        {"\xfe\xff\0\xe9"s, {"é"}},
        {"\xff\xfe\0\0\xe9\0\0\0"s, {"é"}},
    };
    for (const auto& [bytes, lines] : cases)
    {
        EXPECT_EQ(ZipPack::OpenFromMemory("text", BytesOf(Zip({{"t", bytes}})))->GetEntryStrings("t"), lines);
    }
}

TEST_F(ZipTest, ExtractsEverythingButNeverOutsideTheFolder)
{
    const auto extract = [this](const Entries& entries) {
        // The pack is a temporary, so the routine has to keep what it needs until it is done.
        const auto routine = ZipPack::OpenFromMemory("pack", BytesOf(Zip(entries)))->ExtractAll(PathOf("out"));
        return StepUntil([&] { return routine.IsDone(); }) && routine.Result();
    };
    EXPECT_TRUE(extract({{"a", "1"}, {"deep/er/b", "2"}}));
    EXPECT_EQ(*Files::ReadText(PathOf("out/deep/er/b")), "2");

    ExpectError("[InvalidFilename] Unable save all files with progress to: ");
    ExpectError("Failed to decompress data to");
    // From "out" this name leads one folder up, to "escaped" beside it, which is where the next
    // line looks.
    EXPECT_FALSE(extract({{"deep/../../escaped", "3"}}));
    EXPECT_FALSE(Files::IsFile(PathOf("escaped")));
}

TEST_F(ZipTest, ManagerSharesAPackUntilItsLastHolderLetsGoAndSurvivesARestart)
{
    Ship("atlas.zip", Variant::Zip, Zip({{"a", "1"}}));
    ASSERT_TRUE(Start());
    const auto pack = ZipPacksManager::TryLoadZipPack("Atlas.ZIP", "first");
    ASSERT_TRUE(pack);
    // Lookups ignore case, and a second holder gets the same pack and not another copy.
    EXPECT_EQ(ZipPacksManager::TryLoadZipPack("atlas.zip", "second"), pack);
    EXPECT_FALSE(ZipPacksManager::TryLoadZipPack("unlisted.zip", "first"));

    EXPECT_TRUE(ZipPacksManager::TryUnLoadZipPack(pack, "first"));
    // Holders are counted by name. The count drops to 0 after the second one lets go, even though
    // the test itself still has a pointer to the pack.
    EXPECT_EQ(ZipPacksManager::OpenPackCount(), 1u);
    EXPECT_TRUE(ZipPacksManager::TryUnLoadZipPack(pack, "second"));
    EXPECT_EQ(ZipPacksManager::OpenPackCount(), 0u);

    // After a restart the same name must load again, with nothing left over from the first run.
    ZipPacksManager::Destroy();
    ASSERT_TRUE(ZipPacksManager::Init());
    EXPECT_EQ(ZipPacksManager::TryLoadZipPack("atlas.zip", "first")->GetEntryString("a"), "1");
}

TEST_F(ZipTest, ADamagedPackageFailsStartUp)
{
    // A zip archive is found through the directory at its end, which this cut removes.
    WriteContent("application.zip", Package().substr(0, 100));
    ExpectError("Unable open zip file");
    ExpectError("ZipPacksManager: Fatal error. Can't open ZIP at path");
    EXPECT_FALSE(ZipPacksManager::Init());
}

TEST_F(ZipTest, Md5OfBytesFilesAndSets)
{
    using namespace Md5Utils;
    WriteContent("B.txt", "abc");
    WriteContent("a.txt", longText);
    EXPECT_EQ(GetMd5HashString(PathOf("B.txt")), "900150983cd24fb0d6963f7d28e17f72");
    EXPECT_FALSE(GetMd5HashString(PathOf("absent")));
    // The digest covers the name and then the contents of each file. Names are in lower case and
    // without the folder, and B.txt comes before a.txt although it was passed second.
    EXPECT_EQ(GetMd5HashString(std::vector{PathOf("a.txt"), PathOf("B.txt")}, PathOf("")),
              GetMd5HashString(BytesOf("b.txtabca.txt" + longText)));
}

} // namespace
} // namespace OrvelEngine::ResourceSystem
