/*
 * Runs the services program as a real child process and checks what only a whole run can show: its
 * flags, environment, files, signals and exit codes. Launch starts the program and returns at
 * once, so a test waits for the client file to appear, reads the address and key from it, and
 * talks to the program over HTTP. Each child must then end and be collected with ExitCode, which
 * also guarantees that its files are in their final state before they are checked.
 */
#include "tests/support/temp_folder.h"

#include <csignal>
#include <fstream>
#include <gtest/gtest.h>
#include <httplib.h>
#include <nlohmann/json.hpp>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>

namespace
{

/// Starts orvel-services with the flags, its standard error going to a file, with the variables set in its
/// environment.
pid_t Launch(const std::vector<std::string>& flags, const std::filesystem::path& errors,
             const std::vector<std::pair<std::string, std::string>>& environment = {})
{
    // From here two processes run the same code. What the child changes, its standard error and
    // environment, leaves the test process untouched.
    pid_t child = fork();
    if (child == 0)
    {
        // Must come before execv, as the new program inherits the open descriptor. Mode "w"
        // empties the file, so it holds the output of the latest launch only.
        std::FILE* out = std::freopen(errors.c_str(), "w", stderr);
        (void)out;
        for (const auto& [name, value] : environment)
        {
            // The 1 replaces an inherited value. An empty value leaves the variable set but empty,
            // which differs from removing it.
            setenv(name.c_str(), value.c_str(), 1);
        }
        std::vector<char*> argv{const_cast<char*>(ORVEL_SERVICES_PROGRAM)};
        for (const std::string& flag : flags)
        {
            argv.push_back(const_cast<char*>(flag.c_str()));
        }
        // execv finds the end of the arguments by this null pointer.
        argv.push_back(nullptr);
        execv(ORVEL_SERVICES_PROGRAM, argv.data());
        // Reached only if execv fails. _exit skips the exit handlers and buffers copied from the
        // test process, and 127 cannot be mistaken for the 0 or 2 that the tests expect.
        _exit(127);
    }
    return child;
}

// Blocks until the child ends. A child killed by a signal gives -1, so a 0 after SIGTERM proves
// that the program caught the signal and shut down by itself.
int ExitCode(pid_t child)
{
    int status = 0;
    waitpid(child, &status, 0);
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

TEST(ServicesProgramTest, WritesTheClientFileArmsItsFaultsAndRemovesTheFileAtExit)
{
    Testing::TempFolder folder;
    std::filesystem::path client = folder / "client.json";
    pid_t child = Launch({"--store", (folder / "store").string(), "--port", "0", "--client-file", client.string(),
                          "--country", "FR", "--fault", "error,status=418,path=/time"},
                         folder / "errors");
    // Waits at most 200 times 25 ms, about 5 seconds, and stops as soon as the file exists.
    for (int tries = 0; tries < 200 && !std::filesystem::exists(client); ++tries)
    {
        std::this_thread::sleep_for(std::chrono::milliseconds(25));
    }
    ASSERT_TRUE(std::filesystem::exists(client));
    std::ifstream in(client);
    nlohmann::json values = nlohmann::json::parse(in);
    std::string base = values["base"];
    ASSERT_TRUE(base.starts_with("http://127.0.0.1:"));
    httplib::Client http("127.0.0.1", std::stoi(base.substr(base.rfind(':') + 1)));
    EXPECT_EQ(http.Get("/time")->status, 418);
    // The fault names only /time, so another path must still answer normally, here with the city
    // for FR.
    EXPECT_EQ(nlohmann::json::parse(http.Get("/geo/json/")->body)["city"], "Paris");

    kill(child, SIGTERM);
    EXPECT_EQ(ExitCode(child), 0);
    EXPECT_FALSE(std::filesystem::exists(client));
}

// As the game's own data folder: a relative XDG_DATA_HOME is no place, and the home's data folder serves.
TEST(ServicesProgramTest, KeepsItsStoreInTheUsersDataFolder)
{
    Testing::TempFolder folder;
    const std::filesystem::path client = folder / "client.json";
    const std::filesystem::path home = folder / "home";
    const std::filesystem::path data = folder / "data";
    const std::vector<std::pair<std::string, std::string>> cases{
        {data.string(), data / "orvel-merge-services"},
        {"", home / ".local/share/orvel-merge-services"},
        {"relative/data", home / ".local/share/orvel-merge-services"},
    };
    for (const auto& [dataHome, store] : cases)
    {
        SCOPED_TRACE(dataHome);
        // No --store flag, so the program has to choose the folder itself. HOME points into the
        // temporary folder, which keeps the run out of the real user's data.
        pid_t child = Launch({"--port", "0", "--client-file", client.string()}, folder / "errors",
                             {{"HOME", home.string()}, {"XDG_DATA_HOME", dataHome}});
        // All three cases share one client file. This wait works only because the previous program
        // removed the file and was waited for; a leftover file would end the wait at once with an
        // old port.
        for (int tries = 0; tries < 200 && !std::filesystem::exists(client); ++tries)
        {
            std::this_thread::sleep_for(std::chrono::milliseconds(25));
        }
        ASSERT_TRUE(std::filesystem::exists(client));
        std::ifstream in(client);
        nlohmann::json values = nlohmann::json::parse(in);
        const std::string base = values["base"];
        httplib::Client http("127.0.0.1", std::stoi(base.substr(base.rfind(':') + 1)));
        const auto answer = http.Post("/_control", {{"X-Control-Key", values["control_key"].get<std::string>()}}, "{}",
                                      "application/json");
        ASSERT_TRUE(answer);
        EXPECT_EQ(std::filesystem::path(nlohmann::json::parse(answer->body)["store"].get<std::string>()), store);
        kill(child, SIGTERM);
        EXPECT_EQ(ExitCode(child), 0);
    }
}

TEST(ServicesProgramTest, RefusesAFaultItCannotRead)
{
    Testing::TempFolder folder;
    pid_t child = Launch({"--store", (folder / "store").string(), "--fault", "explode"}, folder / "errors");
    EXPECT_EQ(ExitCode(child), 2);
    std::ifstream in(folder / "errors");
    // Read after ExitCode has returned, so the message is complete.
    std::string errors((std::istreambuf_iterator<char>(in)), {});
    EXPECT_NE(errors.find("unknown switch 'explode'"), std::string::npos) << errors;
}

} // namespace
