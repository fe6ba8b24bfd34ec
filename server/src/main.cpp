#include <malloc.h>

#include <chrono>
#include <csignal>
#include <cstdlib>
#include <iostream>
#include <string>
#include <thread>

#include "corvane/local_backend.hpp"

namespace {

// How long a stop waits for requests that are still running. Cutting one off loses nothing that
// was answered: answered writes are on disk, and an unfinished one is rolled back.
constexpr std::chrono::seconds kStopGrace{3};

void usage(std::ostream& out) {
    out << "usage: corvane-server [--host 127.0.0.1] [--port 54321] [--data-dir DIR] [--web-root "
           "DIR] [--allow-host NAME]...\n";
}

}  // namespace

int main(int argc, char** argv) {
    // Each request allocates and frees a few hundred kilobytes on one of many worker threads;
    // handing that memory back to the system after every request and faulting it in again
    // cost the server an eighth of its time under load.
    mallopt(M_TRIM_THRESHOLD, 64 << 20);
    // Setting the trim threshold stops glibc from raising its mmap threshold as large blocks are
    // freed, so every answer over 128 KiB (all documents of an account are megabytes of JSON)
    // was mapped fresh, faulted in page by page and unmapped again, on every read.
    mallopt(M_MMAP_THRESHOLD, 32 << 20);
    corvane::LocalBackendOptions options;
    for (int i = 1; i < argc; ++i) {
        std::string arg = argv[i];
        if (arg == "--help" || arg == "-h") {
            usage(std::cout);
            return 0;
        }
        if (i + 1 >= argc) {
            usage(std::cerr);
            return 2;
        }
        std::string value = argv[++i];
        if (arg == "--host") {
            options.host = value;
        } else if (arg == "--port") {
            char* end = nullptr;
            long port = std::strtol(value.c_str(), &end, 10);
            if (*end != '\0' || port < 0 || port > 65535) {
                std::cerr << "corvane-server: --port needs a number from 0 to 65535\n";
                return 2;
            }
            options.port = static_cast<int>(port);
        } else if (arg == "--data-dir") {
            options.data_dir = value;
        } else if (arg == "--web-root") {
            options.web_root = value;
        } else if (arg == "--allow-host") {
            options.allowed_hosts.push_back(value);
        } else {
            usage(std::cerr);
            return 2;
        }
    }

    // Signals are taken by this thread alone, so the server threads never see them.
    sigset_t stop_signals;
    sigemptyset(&stop_signals);
    sigaddset(&stop_signals, SIGINT);
    sigaddset(&stop_signals, SIGTERM);
    pthread_sigmask(SIG_BLOCK, &stop_signals, nullptr);
    std::signal(SIGPIPE, SIG_IGN);

    corvane::LocalBackend backend(options);
    try {
        backend.start();
    } catch (const std::exception& error) {
        std::cerr << "corvane-server: " << error.what() << "\n";
        return 1;
    }
    std::cout << "Corvane server ready at " << backend.url() << " (anon key: " << backend.anon_key()
              << ")" << std::endl;

    int received = 0;
    sigwait(&stop_signals, &received);
    std::cerr << "corvane-server: stopping\n";
    std::thread([] {
        std::this_thread::sleep_for(kStopGrace);
        std::cerr << "corvane-server: stopped without waiting further for running requests\n";
        std::_Exit(0);
    }).detach();
    backend.stop();
    return 0;
}
