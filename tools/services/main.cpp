// orvel-services: the game's backend, sign-in stand-ins and the other outside services, on 127.0.0.1.
#include "tools/services/local_services.h"

#include <CLI/CLI.hpp>
#include <csignal>
#include <fstream>
#include <iostream>
#include <sstream>
#include <thread>

namespace
{

// A signal handler may portably write little more than an object of this type. Zero means that no
// signal has come, as signal numbers are positive.
volatile std::sig_atomic_t stopSignal = 0;

void OnSignal(int signal)
{
    stopSignal = signal;
}

} // namespace

int main(int argc, char** argv)
{
    CLI::App flags("Serves the game's backend and every other outside service that it talks to, on 127.0.0.1");
    Services::Options options;
    std::filesystem::path clientFile;
    std::vector<std::string> faults;
    flags.add_option("--store", options.store, "Where the services keep their data");
    flags.add_option("--port", options.port, "The port on 127.0.0.1; 0 takes a free one")->check(CLI::Range(0, 65535));
    flags.add_option("--client-file", clientFile, "Where to write the client file, removed at exit");
    flags.add_option("--country", options.country, "The home country's two-letter code");
    flags.add_option("--fault", faults, "A switch to arm at start, as in docs/services.md");
    flags.add_option("--content", options.content,
                     "The published content tree: the server tree is below its com.orvel.merge/prod/google/");
    std::filesystem::path signingKey;
    std::string keyPairId;
    flags.add_option("--signing-key", signingKey, "A PEM public key: content requests must then be signed with it");
    flags.add_option("--key-pair-id", keyPairId, "The key pair id that signed content requests name");
    // On a parse error or a request for help this macro returns from main with the library's exit
    // code, so nothing below it runs.
    CLI11_PARSE(flags, argc, argv);

    Services::LocalServices services(options);
    if (!services.Start())
    {
        return 1;
    }
    if (!signingKey.empty())
    {
        std::ifstream pem(signingKey);
        std::ostringstream text;
        text << pem.rdbuf();
        // The stream is false when the file could not be opened. Returning here is orderly
        // although the server already runs: the destructor of `services` stops it.
        if (!pem || keyPairId.empty())
        {
            std::cerr << "orvel-services: --signing-key needs a readable PEM file and --key-pair-id\n";
            return 2;
        }
        services.SetContentSigning(Services::ContentSigning{text.str(), keyPairId});
    }
    for (const std::string& spec : faults)
    {
        std::string error;
        if (!services.Switches().Arm(spec, &error))
        {
            std::cerr << "orvel-services: --fault " << spec << ": " << error << '\n';
            return 2;
        }
    }
    // The handlers are in place before the client file is written, so a signal that comes once the
    // file exists ends the loop below and the file is removed.
    std::signal(SIGINT, OnSignal);
    std::signal(SIGTERM, OnSignal);
    if (!clientFile.empty() && !services.WriteClientFile(clientFile))
    {
        std::cerr << "orvel-services: the client file " << clientFile << " cannot be written\n";
        return 1;
    }
    std::cerr << "orvel-services: serving " << services.BaseUrl() << " over " << services.StoreFolder() << '\n';
    while (stopSignal == 0)
    {
        // The signal may land on a server thread and leave this sleep undisturbed, so the flag is
        // polled; a stop is noticed within about 50 ms.
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
    }
    services.Stop();
    if (!clientFile.empty())
    {
        // With an error code the removal does not throw, so a client file that is already gone
        // does not spoil a normal exit.
        std::error_code ignored;
        std::filesystem::remove(clientFile, ignored);
    }
    return 0;
}
