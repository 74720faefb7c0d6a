#pragma once

#include "engine/core/events.h"
#include "engine/scenes/chapters/chapter.h"

#include <optional>
#include <vector>

namespace Platform
{
class TypeInfo;
}

namespace OrvelEngine::Chapters
{
/// Knows the chapters and keeps at most one loaded. Scenes loaded while it is go with it.
class IChaptersManager : public virtual Object
{
public:
    static void Describe(Type<IChaptersManager>& type);

    virtual Events::IOrvelEvent<IChapter*>& OnChapterLoaded() = 0;
    virtual IChapter* CurChapter() const = 0;
    /// -1, and empty texts, while there is no chapter.
    virtual int CurChapterIndex() const = 0;
    virtual const std::string& CurChapterName() const = 0;
    /// The folder of the chapter's script and of its scenes' scripts.
    virtual const std::string& CurLuaScriptsPath() const = 0;
    virtual LuaScriptHelper* CurChapterLuaContext() const = 0;
    /// True from the moment a load begins.
    virtual bool IsChapterLoaded() const = 0;

    virtual int GetIndexByName(const std::string& chapterName) const = 0;
    virtual std::optional<std::string> GetNameByIndex(int index) const = 0;

    /// Destroys the current chapter and starts loading another. False, with nothing changed, for an unknown one.
    virtual bool LoadChapter(const std::string& chapterName) = 0;
    virtual bool LoadChapter(int index) = 0;
    virtual bool LoadNextChapter() = 0;
    /// Also destroys all windows.
    virtual void DestroyCurChapter() = 0;
    /// Deletes the stored values of the chapter and of its scenes.
    virtual void ClearChapterData(const std::string& chapterName) = 0;

    virtual bool LocalizationLoad(const std::string& chapterName) = 0;
    virtual void LocalizationDestroy(const std::string& chapterName) = 0;
};

/// A chapter is a subfolder, holding a _chapter.lua, of the chapters folder of the scripts.
class ChaptersManagerBase : public virtual IChaptersManager
{
public:
    static void Describe(Type<ChaptersManagerBase>& type);

    Events::IOrvelEvent<IChapter*>& OnChapterLoaded() override { return onChapterLoaded; }
    IChapter* CurChapter() const override { return curChapter.get(); }
    int CurChapterIndex() const override { return curChapterIndex; }
    const std::string& CurChapterName() const override { return curChapterName; }
    const std::string& CurLuaScriptsPath() const override { return curLuaScriptsPath; }
    LuaScriptHelper* CurChapterLuaContext() const override;
    bool IsChapterLoaded() const override { return curChapter != nullptr; }
    /// Where the current chapter's strings lie.
    std::string ChaptersResFolder() const;

    int GetIndexByName(const std::string& chapterName) const override;
    std::optional<std::string> GetNameByIndex(int index) const override;

    bool LoadChapter(const std::string& chapterName) override;
    bool LoadChapter(int index) override;
    bool LoadNextChapter() override;
    void DestroyCurChapter() override;
    void ClearChapterData(const std::string& chapterName) override;

    bool LocalizationLoad(const std::string& chapterName) override;
    void LocalizationDestroy(const std::string& chapterName) override;

protected:
    struct Conventions
    {
        std::string chaptersScriptsFolder;
        /// With {0} for the chapter's name.
        std::string chaptersResFolder;
        /// Used for every chapter that has no described class of its own name.
        const TypeInfo& chapterType;
    };

    static constexpr const char* ChapterScriptName = "_chapter.lua";

    /// Needs the script file system to be registered.
    explicit ChaptersManagerBase(Conventions conventions);

    virtual void _onChapterLoaded();

private:
    struct ChapterData
    {
        std::string name;
        const TypeInfo* type;
        std::string path;
    };

    void DiscoverChapters();
    const TypeInfo& ChapterTypeFor(const std::string& chapterName) const;
    std::optional<int> FindChapter(const std::string& chapterName) const;
    void DestroyChapter();
    void Update();

    Conventions conventions;
    std::vector<ChapterData> dataList;
    Events::OrvelEvent<IChapter*> onChapterLoaded;
    std::shared_ptr<IChapter> curChapter;
    int curChapterIndex = -1;
    std::string curChapterName;
    std::string curLuaScriptsPath;
    bool flagLoading = false;
};

/// The manager of an application that has no chapter classes of its own.
class ChaptersManager final : public ChaptersManagerBase
{
public:
    ChaptersManager();
};
} // namespace OrvelEngine::Chapters
