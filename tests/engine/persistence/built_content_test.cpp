/*
 * Runs the engine's schema scripts and loads its string bundles through the resource fixture, then
 * checks the outcome through the requester and the locale manager. Both are singletons that a test
 * sets up first and destroys as its last step, so neither carries over into the next test.
 */
#include "engine/persistence/data_requester_local.h"
#include "engine/persistence/locale/locale_manager.h"
#include "engine/persistence/schema_updater.h"
#include "tests/support/resource_test.h"

namespace OrvelEngine
{
namespace
{

/// Schema scripts and strings as the game gets them: from built packs.
class PersistenceContentTest : public Testing::ResourceTest
{
protected:
    PersistenceContentTest() : ResourceTest("test-content/strings") {}
};

TEST_F(PersistenceContentTest, TheShippedSchemaMayRunAgainOverItsOwnData)
{
    ASSERT_TRUE(DataRequesterLocal::Initialize());
    DataRequesterLocal& requester = *DataRequesterLocal::Instance();
    Database::Schema::SchemaUpdater updater("db_schema_engine", "engine_version", requester.Connection());
    EXPECT_TRUE(updater.ExecuteUpdate() && QueriesHolder::Initialize());
    EXPECT_TRUE(requester.ExecuteNamed("GlobalValueSet", "gold", 5, "System.Int32"));

    // As after a crash between a script and the record of its number.
    requester.ExecuteQuery("DELETE FROM schema");
    // The value 5 written above must outlive this second run, so a script that drops or refills
    // g_values would fail here.
    EXPECT_TRUE(updater.ExecuteUpdate());
    EXPECT_EQ(requester.GetValue<std::string>("g_values", "value", "name", "gold"), "5");
    DataRequesterLocal::Destroy();
}

TEST_F(PersistenceContentTest, StringsComeFromTheBundles)
{
    LocaleManager::Initialize();
    EXPECT_TRUE(LocaleManager::Instance()->LoadStrings("Assets/GameData/menu"));
    EXPECT_EQ(LocaleManager::Instance()->GetString("menu", "YES"), "Yes");
    // A bundle that does not exist is reported by the result alone.
    EXPECT_FALSE(LocaleManager::Instance()->LoadStrings("Assets/GameData/absent", "", true));
    LocaleManager::Instance()->DestroyObject();
}

} // namespace
} // namespace OrvelEngine
