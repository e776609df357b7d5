/*
 * Writes an nginx configuration into the caller's folder, runs nginx on it as a child process and
 * reports the loopback port it serves. Both start overloads end in the one taking Security, which
 * prepares the TLS and password directives once and then builds a configuration for each port
 * tried. A start counts as successful only when the child itself holds a socket on that port.
 */
#include "support/NginxPeer.h"

#include "support/TempDir.h"

#include <unistd.h>

#include <chrono>
#include <fstream>
#include <thread>

namespace TvTest
{

namespace
{

constexpr const char NginxProgram[] = "/usr/sbin/nginx";
constexpr int StartTimeoutMs = 10000;

} // namespace

NginxPeer::~NginxPeer()
{
    stop();
}

bool NginxPeer::available()
{
    return ::access(NginxProgram, X_OK) == 0;
}

bool NginxPeer::start(const std::string &folder, const Locations &locations)
{
    return start(folder, locations, Security());
}

bool NginxPeer::start(const std::string &folder, const Locations &locations, const Security &security)
{
    // Kept even when the start fails, so that errorLog can still read what nginx wrote.
    m_folder = folder;
    std::string serverExtra;
    if (!security.certificate.empty())
        serverExtra +=
            "    ssl_certificate " + security.certificate + ";\n    ssl_certificate_key " + security.key + ";\n";
    if (!security.user.empty()) {
        std::string hash;
        // The password goes through a file so that it is not on a command line.
        const std::string passwordFile = folder + "/password.txt";
        {
            std::ofstream out(passwordFile, std::ios::trunc);
            out << security.password << "\n";
        }
        if (runCommand("openssl passwd -apr1 -in '" + passwordFile + "'", &hash) != 0 || hash.empty())
            return false;
        ::unlink(passwordFile.c_str());
        // openssl ends its output with a newline, which would otherwise become part of the hash.
        while (!hash.empty() && (hash.back() == '\n' || hash.back() == '\r'))
            hash.pop_back();
        {
            std::ofstream out(folder + "/htpasswd", std::ios::trunc);
            out << security.user << ":" << hash << "\n";
        }
        serverExtra += "    auth_basic \"tv-test\";\n    auth_basic_user_file " + folder + "/htpasswd;\n";
    }
    const std::string listenSuffix = security.certificate.empty() ? ";" : " ssl;";
    // Another process may take the chosen port before nginx binds it: a fresh port is tried.
    m_port = startOnFreeTcpPort([&](int port) {
        // In the foreground and without a master, the process started is the one that owns the
        // socket, as servesTcpPort requires.
        std::string config = "daemon off;\nmaster_process off;\nworker_processes 1;\n";
        config += "pid " + folder + "/nginx.pid;\nerror_log " + folder + "/error.log warn;\n";
        config += "events { worker_connections 64; }\nhttp {\n  access_log off;\n";
        for (const char *kind : {"client_body", "proxy", "fastcgi", "uwsgi", "scgi"})
            config += std::string("  ") + kind + "_temp_path " + folder + "/" + kind + ";\n";
        config += "  default_type application/octet-stream;\n";
        config += "  server {\n    listen 127.0.0.1:" + std::to_string(port) + listenSuffix + "\n";
        config += serverExtra;
        config += "    root " + folder + ";\n";
        // The pair {"/a.ts", "/tmp/t/b.ts"} becomes "location = /a.ts { alias /tmp/t/b.ts; }",
        // which matches that path alone.
        for (const auto &location : locations)
            config += "    location = " + location.first + " { alias " + location.second + "; }\n";
        config += "  }\n}\n";
        const std::string configPath = folder + "/nginx.conf";
        {
            std::ofstream out(configPath, std::ios::trunc);
            out << config;
            if (!out)
                return false;
        }
        if (!m_process.start({NginxProgram, "-p", folder, "-e", folder + "/error.log", "-c", configPath}))
            return false;
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(StartTimeoutMs);
        // An nginx that exits early, say because its port was taken, ends the wait at once instead
        // of after ten seconds.
        while (std::chrono::steady_clock::now() < deadline && m_process.running()) {
            if (m_process.servesTcpPort(port))
                return true;
            std::this_thread::sleep_for(std::chrono::milliseconds(20));
        }
        m_process.stop();
        return false;
    });
    return m_port > 0;
}

void NginxPeer::stop()
{
    m_process.stop();
    // m_folder stays set, so the log remains readable after a stop.
    m_port = -1;
}

std::string NginxPeer::errorLog() const
{
    return m_folder.empty() ? std::string() : readFile(m_folder + "/error.log");
}

} // namespace TvTest
