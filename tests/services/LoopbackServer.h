/*
 * Serves one well-formed answer and a set of faulty ones from a background thread, counting each
 * request. The constructor returns only once the server is running, so a test can use Url at once.
 * Answers that wait do so on a shared released flag, which Release sets for good. Handlers run on
 * the server's threads, apart from the test, which is why the counter is atomic and the flag is
 * guarded by a mutex.
 */
#pragma once

#include <httplib.h>

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <mutex>
#include <string>
#include <thread>

/// A real HTTP server on 127.0.0.1 (any free port) for the remote-configuration tests and benchmark, with
/// the answers a bad server gives: each route below misbehaves in its own way. Stalled answers wait until
/// Release() (the destructor releases them), so nothing outlives the test.
class LoopbackServer {
public:
    LoopbackServer() {
        m_server.Get("/good", [this](const httplib::Request&, httplib::Response& res) {
            ++hits;
            res.set_content(good, "application/json");
        });
        // The body is valid JSON, so only the status 500 tells the client that the answer is bad.
        m_server.Get("/error", [this](const httplib::Request&, httplib::Response& res) {
            ++hits;
            res.status = 500;
            res.set_content("{\"Wickmaw\": \"{}\"}", "application/json");
        });
        m_server.Get("/garbage", [this](const httplib::Request&, httplib::Response& res) {
            ++hits;
            res.set_content("<html>\x01\x02 not json at all", "text/html");
        });
        // The outer object parses; the fault is in the text inside it, which is not valid JSON.
        m_server.Get("/garbage-value", [this](const httplib::Request&, httplib::Response& res) {
            ++hits;
            res.set_content("{\"Wickmaw\": \"{RewardedData: Corvane\"}", "application/json");
        });
        // Leading spaces are legal in JSON, so size is the only fault. The length is announced in
        // the header and can be refused before the body is read.
        m_server.Get("/huge", [this](const httplib::Request&, httplib::Response& res) {
            ++hits;
            res.set_content(std::string(10 * 1024 * 1024, ' ') + "{}", "application/json");
        });
        // Chunked, so no length is announced and the client has to count as it reads. 10 MiB are
        // 160 blocks of 64 KiB, and the test for the end is strict, so a client that kept reading
        // would get 162 blocks.
        m_server.Get("/huge-unannounced", [this](const httplib::Request&, httplib::Response& res) {
            ++hits;
            res.set_chunked_content_provider("application/json", [](size_t offset, httplib::DataSink& sink) {
                const std::string block(64 * 1024, ' ');
                sink.write(block.data(), block.size());
                if (offset > 10 * 1024 * 1024) sink.done();
                return true;
            });
        });
        // Promises 1000 bytes and sends one every 400 ms, which would take 400 seconds in full.
        // Returning false after a release breaks the answer off.
        m_server.Get("/drip", [this](const httplib::Request&, httplib::Response& res) {
            ++hits;
            res.set_content_provider(1000, "application/json", [this](size_t offset, size_t, httplib::DataSink& sink) {
                if (WaitForRelease(std::chrono::milliseconds(400))) return false;
                sink.write(" ", 1);
                return offset < 1000;
            });
        });
        m_server.Get("/cut", [this](const httplib::Request&, httplib::Response& res) {
            ++hits;
            res.set_content_provider(1000, "application/json", [](size_t, size_t, httplib::DataSink& sink) {
                const std::string part = "{\"Wickmaw\": \"{\\\"Rewarded";
                sink.write(part.data(), part.size());
                return false; // the connection closes mid-body
            });
        });
        m_server.Get("/stall", [this](const httplib::Request&, httplib::Response& res) {
            ++hits;
            // Blocks a server thread until the release or for 60 seconds, then answers like /good.
            WaitForRelease(std::chrono::seconds(60));
            res.set_content(good, "application/json");
        });
        // Binding comes before the thread starts, so the port is known without waiting for the
        // listener.
        port = m_server.bind_to_any_port("127.0.0.1");
        m_thread = std::thread([this] { m_server.listen_after_bind(); });
        while (!m_server.is_running()) std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    ~LoopbackServer() {
        // Must come before stop and join: a handler still waiting in /stall could otherwise hold
        // up the join for as long as 60 seconds.
        Release();
        m_server.stop();
        m_thread.join();
    }

    std::string Url(const std::string& path) const { return "http://127.0.0.1:" + std::to_string(port) + path; }
    /// Lets stalled and dripping answers go.
    void Release() {
        // The flag changes under the lock, so a waiter that has just checked it cannot miss the
        // wake-up.
        std::lock_guard<std::mutex> lock(m_mutex);
        m_released = true;
        m_wake.notify_all();
    }

    /// What /good answers.
    std::string good = "{\"Wickmaw\": \"{\\\"RewardedData\\\":\\\"Corvane\\\"}\", \"Ashveil\": {\"x\": 1}}";
    // Counts a request when its handler starts, whether or not the client ever gets a full answer.
    std::atomic<int> hits{0};
    int port = 0;

private:
    /// True once released; waits at most `limit`.
    template <class Duration>
    bool WaitForRelease(Duration limit) {
        std::unique_lock<std::mutex> lock(m_mutex);
        // The condition guards against spurious wake-ups and makes calls after the release return
        // true at once.
        return m_wake.wait_for(lock, limit, [this] { return m_released; });
    }

    httplib::Server m_server;
    std::thread m_thread;
    std::mutex m_mutex;
    std::condition_variable m_wake;
    bool m_released = false;
};
