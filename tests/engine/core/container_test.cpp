/*
 * Exercises the container that hands out services by interface type or by full interface name. The
 * fixture registers the interfaces and the class that implements them, then each test fills the
 * container, which is shared state, and looks services up again. The tests cover ownership,
 * refused registrations, missing services, disposal and use from a Lua script. The fixture's
 * destructor empties the container, so no entry reaches the next test.
 */
#include "engine/core/container.h"

#include "engine/app/types.h"
#include "engine/core/i_app_main.h"
#include "platform/lua/lua_state.h"
#include "platform/types/type.h"
#include "tests/support/platform_test.h"
#include "tests/support/test_app_main.h"

#include <gmock/gmock.h>

namespace OrvelEngine
{
namespace ContainerTesting
{

// Object is a virtual base here and in IBank, so a Market holds a single Object and its pointer
// converts to Object* without ambiguity.
struct IShop : virtual Object
{
    virtual int Price() const = 0;
};

struct IBank : virtual Object
{
    virtual int Gold() const = 0;
};

struct Market final : IShop, IBank, IDisposable
{
    int Price() const override { return 3; }
    int Gold() const override { return 7; }
    void Dispose() override { ++disposals; }

    // Exposes the constructor without arguments, which the script calls as Market().
    static void Describe(Type<Market>& type) { type.Constructor<>(); }

    int disposals = 0;
};

} // namespace ContainerTesting

namespace
{

using namespace ContainerTesting;
using testing::HasSubstr;
using testing::ThrowsMessage;

constexpr const char* ShopName = "OrvelEngine.ContainerTesting.IShop";
constexpr const char* BankName = "OrvelEngine.ContainerTesting.IBank";

class ContainerTest : public Testing::PlatformTest
{
protected:
    ContainerTest()
    {
        // The scripts' helpers class, which the script below uses, comes with the engine's types.
        RegisterEngineTypes();
        RegisterType<IShop>();
        RegisterType<IBank>();
        RegisterType<Market>();
    }
    // This body runs before the market member is destroyed, so the container can still call
    // Dispose on it.
    ~ContainerTest() override { Container::Dispose(); }

    std::shared_ptr<Market> market = std::make_shared<Market>();
};

TEST_F(ContainerTest, TypesAndNamesReachTheSameEntries)
{
    Container::Register<IShop>(market);
    Container::Register(BankName, market.get());
    const Object* service = market.get();
    // The shared pointer given to the container now keeps the Market alive. The second entry came
    // from a raw pointer and relies on that.
    market.reset();

    EXPECT_EQ(Container::Get(ShopName), service);
    EXPECT_EQ(Container::Get<IBank>()->Gold(), 7);
}

TEST_F(ContainerTest, RefusesBadRegistrationsAndKeepsWhatItHas)
{
    Container::Register<IShop>(market);
    const auto other = std::make_shared<Market>();
    // In order: no instance, an unknown name, a name without its namespace, a class instead of an
    // interface, an interface that Market lacks, and a name already taken.
    const std::tuple<const char*, Object*, const char*> cases[] = {
        {BankName, nullptr, "Object instance is not assigned!"},
        {"Nowhere.IShop", other.get(), "'Nowhere.IShop' must be a full interface name!"},
        {"IBank", other.get(), "must be a full interface name!"},
        {"OrvelEngine.ContainerTesting.Market", other.get(), "must be a full interface name!"},
        {"OrvelEngine.IAppMain", other.get(), "Market) must inherit a provided interface 'OrvelEngine.IAppMain'!"},
        {ShopName, other.get(), "IShop' type already registered!"},
    };
    for (const auto& [name, service, message] : cases)
    {
        EXPECT_THAT([&] { Container::Register(name, service); }, ThrowsMessage<std::logic_error>(HasSubstr(message)));
    }
    // None of the six refusals left an entry behind.
    EXPECT_EQ(Container::Store().size(), 1u);
    EXPECT_EQ(Container::Get<IShop>(), market.get());
}

TEST_F(ContainerTest, OnlyGetLogsAMissingService)
{
    {
        // The container gets a plain pointer to this object, which dies with the block. Lookups
        // after it must answer null, not the old address.
        Testing::TestAppMain root;
        Container::Register<IAppMain>(&root);
    }
    EXPECT_EQ(Container::TryGet<IAppMain>(), nullptr);
    EXPECT_EQ(Container::TryGet("Nowhere"), nullptr);
    EXPECT_EQ(Testing::LogCount("no registered instance"), 0);

    Testing::ExpectError("There is no registered instance of 'OrvelEngine.IAppMain'!");
    Testing::ExpectError("There is no registered instance of 'Nowhere'!");
    EXPECT_EQ(Container::Get<IAppMain>(), nullptr);
    EXPECT_EQ(Container::Get("Nowhere"), nullptr);
}

TEST_F(ContainerTest, DisposesOncePerEntryAndStartsAfresh)
{
    Container::Register<IShop>(market);
    Container::Register<IBank>(market);
    Container::Dispose();

    // One object under two entries is disposed twice. The use count of 1 shows that the container
    // let go of both its references.
    EXPECT_EQ(market->disposals, 2);
    EXPECT_EQ(market.use_count(), 1);
    EXPECT_NO_THROW(Container::Register<IShop>(market));
}

TEST_F(ContainerTest, ScriptsRegisterServicesAndListenToTheirEvents)
{
    // Declared before the Lua state and so destroyed after it: the event outlives its script
    // listener.
    Testing::TestAppMain root;
    Container::Register<IAppMain>(&root);
    LuaState lua;
    lua.Run(R"(
        local Container = import("OrvelEngine.Container")
        Container.Register("OrvelEngine.ContainerTesting.IShop", import("OrvelEngine.ContainerTesting.Market")())
        assert(Container.TryGet("OrvelEngine.ContainerTesting.IBank") == false)
        assert(import("OrvelEngine.Utils").CompareVersions("1.10", "1.9") == 1)
        assert(import("OrvelEngine.AppInfo").Version)

        local paused = Container.Get("OrvelEngine.IAppMain").OnApplicationPauseEvent
        local function once(value)
            heard = value
            paused:RemoveListener(once)
        end
        paused:AddListener(once)
    )",
            "test");
    // Nothing in the script refers to the Market or the listener any more, so both last only if
    // the engine's side holds them.
    lua.CollectGarbage();

    root.OnApplicationPauseEvent.Invoke(true);
    // The listener removed itself during the first call, so this one must not replace true with
    // false.
    root.OnApplicationPauseEvent.Invoke(false);
    EXPECT_EQ(lua.GetGlobal("heard"), Value(true));
    EXPECT_EQ(Container::Get<IShop>()->Price(), 3);
}

} // namespace
} // namespace OrvelEngine
