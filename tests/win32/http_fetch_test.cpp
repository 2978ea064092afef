// The downloader under Wine against the scripted local server
// (http_test_server.py, its port in CUMULON_TEST_HTTP_PORT): what lands in the
// cache file and with which time, the request it sends, the temporary file,
// the watchdog, Stop, and the socket library's start-ups.
#include "services/http_fetch.h"
#include "services/http_request.h"
#include "services/text_buffer.h"
#include "services/time_format.h"

#include <gtest/gtest.h>

#include <winsock2.h>
#include <windows.h>

#include <atomic>
#include <cstdlib>
#include <memory>
#include <string>
#include <thread>
#include <vector>

namespace {

// Limits for transfers that should end at once: a fault shows in seconds.
constexpr WatchdogLimits kQuick{5000, 100};

std::string Port() {
    const char* port = std::getenv("CUMULON_TEST_HTTP_PORT");
    return port ? port : "";
}

std::string Url(const std::string& path) {
    return "http://127.0.0.1:" + Port() + path;
}

// The server's test pattern.
std::string Pattern(size_t size) {
    std::string text(size, '\0');
    for (size_t i = 0; i < size; ++i)
        text[i] = static_cast<char>((i * 7 + 3) % 256);
    return text;
}

std::string ReadWholeFile(const std::string& path) {
    HANDLE file = CreateFileA(path.c_str(), GENERIC_READ, FILE_SHARE_READ, nullptr, OPEN_EXISTING,
                              0, nullptr);
    EXPECT_NE(file, INVALID_HANDLE_VALUE) << path;
    std::string text;
    char buffer[4096];
    DWORD got = 0;
    while (file != INVALID_HANDLE_VALUE && ReadFile(file, buffer, sizeof buffer, &got, nullptr) &&
           got > 0)
        text.append(buffer, got);
    CloseHandle(file);
    return text;
}

void WriteWholeFile(const std::string& path, const std::string& text) {
    HANDLE file = CreateFileA(path.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, 0, nullptr);
    ASSERT_NE(file, INVALID_HANDLE_VALUE) << path;
    DWORD written = 0;
    WriteFile(file, text.data(), static_cast<DWORD>(text.size()), &written, nullptr);
    CloseHandle(file);
}

uint64_t Utc(uint16_t year, uint16_t month, uint16_t day, uint16_t hour, uint16_t minute,
             uint16_t second) {
    int64_t ticks = 0;
    EXPECT_TRUE(CalendarToTicks({year, month, 0, day, hour, minute, second, 0}, &ticks));
    return static_cast<uint64_t>(ticks);
}

const uint64_t kOldTime = Utc(2013, 8, 7, 13, 40, 32); // a Wednesday
const uint64_t kServerTime = Utc(2013, 8, 8, 1, 2, 3);
const char kServerTimeQuery[] = "lm=Thu,%2008%20Aug%202013%2001:02:03%20GMT";

FILETIME ToFileTime(uint64_t time) {
    return {static_cast<DWORD>(time), static_cast<DWORD>(time >> 32)};
}
uint64_t FromFileTime(FILETIME time) {
    return (static_cast<uint64_t>(time.dwHighDateTime) << 32) | time.dwLowDateTime;
}

// Creation and last-write time of a file.
void GetTimes(const std::string& path, uint64_t* created, uint64_t* written) {
    HANDLE file = CreateFileA(path.c_str(), GENERIC_READ, FILE_SHARE_READ, nullptr, OPEN_EXISTING,
                              0, nullptr);
    ASSERT_NE(file, INVALID_HANDLE_VALUE) << path;
    FILETIME c, w;
    GetFileTime(file, &c, nullptr, &w);
    CloseHandle(file);
    *created = FromFileTime(c);
    *written = FromFileTime(w);
}

uint64_t LastWriteTime(const std::string& path) {
    uint64_t created = 0, written = 0;
    GetTimes(path, &created, &written);
    return written;
}

void SetTimes(const std::string& path, uint64_t created, uint64_t written) {
    HANDLE file =
        CreateFileA(path.c_str(), FILE_WRITE_ATTRIBUTES, 0, nullptr, OPEN_EXISTING, 0, nullptr);
    ASSERT_NE(file, INVALID_HANDLE_VALUE) << path;
    FILETIME c = ToFileTime(created), w = ToFileTime(written);
    SetFileTime(file, created ? &c : nullptr, nullptr, &w);
    CloseHandle(file);
}

uint64_t Now() {
    FILETIME now;
    GetSystemTimeAsFileTime(&now);
    return FromFileTime(now);
}

// A port on which nothing listens: bound, read, and let go again.
std::string ClosedPort() {
    WSADATA data;
    WSAStartup(MAKEWORD(2, 2), &data);
    SOCKET s = socket(AF_INET, SOCK_STREAM, IPPROTO_TCP);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    bind(s, reinterpret_cast<sockaddr*>(&address), sizeof address);
    int size = sizeof address;
    getsockname(s, reinterpret_cast<sockaddr*>(&address), &size);
    closesocket(s);
    WSACleanup();
    return std::to_string(ntohs(address.sin_port));
}

class HttpFetchTest : public ::testing::Test {
  protected:
    std::string folder_;
    long startups_ = 0;

    void SetUp() override {
        ASSERT_FALSE(Port().empty()) << "start this program through http-test-server.sh run";
        char current[MAX_PATH];
        GetCurrentDirectoryA(sizeof current, current);
        folder_ = std::string(current) + "\\http-fetch-" + std::to_string(GetCurrentProcessId());
        RemoveFolder();
        ASSERT_TRUE(CreateDirectoryA(folder_.c_str(), nullptr));
        startups_ = TotalSocketStartups();
    }

    void TearDown() override {
        EXPECT_EQ(OutstandingSocketStartups(), 0);
        // The library's own count agrees: nothing is left to release.
        EXPECT_EQ(WSACleanup(), SOCKET_ERROR);
        EXPECT_EQ(WSAGetLastError(), WSANOTINITIALISED);
        RemoveFolder();
    }

    void RemoveFolder() {
        for (const std::string& name : Files())
            DeleteFileA(Path(name).c_str());
        RemoveDirectoryA(folder_.c_str());
    }

    std::string Path(const std::string& name) const { return folder_ + "\\" + name; }

    // The names of the files in the work folder.
    std::vector<std::string> Files() const {
        std::vector<std::string> names;
        WIN32_FIND_DATAA found;
        HANDLE search = FindFirstFileA((folder_ + "\\*").c_str(), &found);
        if (search == INVALID_HANDLE_VALUE)
            return names;
        do {
            std::string name = found.cFileName;
            if (name != "." && name != "..")
                names.push_back(name);
        } while (FindNextFileA(search, &found));
        FindClose(search);
        return names;
    }

    long StartupsSinceSetUp() const { return TotalSocketStartups() - startups_; }

    static std::unique_ptr<FetchRequest> Request(const std::string& url,
                                                 const std::string& cachePath, bool conditional) {
        auto request = std::make_unique<FetchRequest>();
        InitFetchRequest(request.get());
        SetFetchTarget(request.get(), url, cachePath, conditional);
        return request;
    }

    int Fetch(const std::string& url, const std::string& cacheName, bool conditional = false,
              WatchdogLimits limits = kQuick) {
        auto request = Request(url, cacheName.empty() ? "" : Path(cacheName), conditional);
        return HttpFetch(request.get(), limits);
    }

    // The request text the server received for the request tagged `tag`.
    std::string Logged(const std::string& tag) {
        EXPECT_EQ(Fetch(Url("/log?tag=" + tag), "log.txt"), 0);
        return ReadWholeFile(Path("log.txt"));
    }

    std::string ExpectedRequest(const std::string& resource,
                                const std::string& ifModifiedSince = "") {
        return "GET " + resource + " HTTP/1.1\r\n" + "Host: 127.0.0.1:" + Port() + "\r\n" +
               "User-Agent: Cumulon 3.0.7.143\r\n" + "Accept: *.*\r\n" +
               (ifModifiedSince.empty() ? "" : "If-Modified-Since: " + ifModifiedSince + "\r\n") +
               "Connection: close\r\n" + "\r\n";
    }
};

// --- bodies ------------------------------------------------------------------------

TEST_F(HttpFetchTest, APlainBodyBecomesTheCacheFile) {
    WriteWholeFile(Path("feed.xml"), "an older, longer cache file " + std::string(9000, 'o'));
    EXPECT_EQ(Fetch(Url("/plain?size=5000"), "feed.xml"), 0);
    EXPECT_EQ(ReadWholeFile(Path("feed.xml")), Pattern(5000));
    EXPECT_EQ(Files(), std::vector<std::string>{"feed.xml"}); // no ".$$$" and no side file left
    EXPECT_EQ(StartupsSinceSetUp(), 1);
}

TEST_F(HttpFetchTest, AnEmptyBodyGivesAnEmptyCacheFile) {
    WriteWholeFile(Path("feed.xml"), "old");
    EXPECT_EQ(Fetch(Url("/plain?size=0"), "feed.xml"), 0);
    EXPECT_EQ(ReadWholeFile(Path("feed.xml")), "");
}

TEST_F(HttpFetchTest, AChunkedBodyBecomesTheConcatenatedChunks) {
    EXPECT_EQ(Fetch(Url("/chunked?size=3000&chunk=700"), "big.xml"), 0);
    EXPECT_EQ(ReadWholeFile(Path("big.xml")), Pattern(3000));
    EXPECT_EQ(Fetch(Url("/chunked?size=40&chunk=1"), "small.xml"), 0);
    EXPECT_EQ(ReadWholeFile(Path("small.xml")), Pattern(40));
    EXPECT_EQ(Files().size(), 2u);
}

TEST_F(HttpFetchTest, AnEarlyCloseLeavesWhatArrived) {
    EXPECT_EQ(Fetch(Url("/early-close"), "feed.xml"), 0);
    EXPECT_EQ(ReadWholeFile(Path("feed.xml")), "0123456789");
}

TEST_F(HttpFetchTest, ACacheFileThatCannotBeReplacedIsLeftWhole) {
    WriteWholeFile(Path("feed.xml"), "old content");
    // A reader holds the cache file open: the new body cannot take its place.
    HANDLE reader = CreateFileA(Path("feed.xml").c_str(), GENERIC_READ, FILE_SHARE_READ, nullptr,
                                OPEN_EXISTING, 0, nullptr);
    EXPECT_EQ(Fetch(Url("/plain?size=5000"), "feed.xml"), 0);
    CloseHandle(reader);
    EXPECT_EQ(ReadWholeFile(Path("feed.xml")), "old content");
    EXPECT_EQ(Files(), std::vector<std::string>{"feed.xml"});
    // The file beside it is in use: nothing is written at all.
    HANDLE side = CreateFileA(Path("feed.xml.new").c_str(), GENERIC_WRITE, 0, nullptr,
                              CREATE_ALWAYS, 0, nullptr);
    EXPECT_EQ(Fetch(Url("/plain?size=5000"), "feed.xml"), 0);
    CloseHandle(side);
    EXPECT_EQ(ReadWholeFile(Path("feed.xml")), "old content");
    EXPECT_EQ(ReadWholeFile(Path("feed.xml.new")), "");
}

TEST_F(HttpFetchTest, AnEmptyCachePathWritesTheLastSegmentIntoTheCurrentFolder) {
    char previous[MAX_PATH];
    GetCurrentDirectoryA(sizeof previous, previous);
    ASSERT_TRUE(SetCurrentDirectoryA(folder_.c_str()));
    int result = Fetch(Url("/plain/KLOT.xml"), "");
    SetCurrentDirectoryA(previous);
    EXPECT_EQ(result, 0);
    EXPECT_EQ(ReadWholeFile(Path("KLOT.xml")), Pattern(100));
}

// --- the status test -----------------------------------------------------------------

// Content and time: an error page's Last-Modified is the error page's own.
TEST_F(HttpFetchTest, AFailedStatusLeavesTheCacheFileAsItWas) {
    const std::string withTime = std::string("&") + kServerTimeQuery;
    for (const std::string& path : std::vector<std::string>{
             "/status?code=404", "/status?code=500", "/no-ok?", "/status?code=404" + withTime,
             "/status?code=500" + withTime, "/status?code=301" + withTime}) {
        WriteWholeFile(Path("feed.xml"), "old content\r\n");
        SetTimes(Path("feed.xml"), kOldTime, kOldTime);
        EXPECT_EQ(Fetch(Url(path), "feed.xml", path.find("lm=") != std::string::npos), 0) << path;
        EXPECT_EQ(ReadWholeFile(Path("feed.xml")), "old content\r\n") << path;
        EXPECT_EQ(LastWriteTime(Path("feed.xml")), kOldTime) << path;
        EXPECT_EQ(Files(), std::vector<std::string>{"feed.xml"}) << path;
    }
}

TEST_F(HttpFetchTest, AFailedStatusWritesNoCacheFileWhereThereWasNone) {
    EXPECT_EQ(Fetch(Url("/no-ok"), "feed.xml"), 0);
    EXPECT_EQ(Fetch(Url("/status?code=404&") + kServerTimeQuery, "feed.xml", true), 0);
    EXPECT_TRUE(Files().empty());
}

// --- conditional mode ------------------------------------------------------------------

TEST_F(HttpFetchTest, IfModifiedSinceIsSentExactlyWhenTheCacheFileExists) {
    WriteWholeFile(Path("feed.xml"), "old");
    SetTimes(Path("feed.xml"), 0, kOldTime);
    EXPECT_EQ(Fetch(Url("/plain?size=3&tag=with"), "feed.xml", true), 0);
    EXPECT_EQ(Logged("with"),
              ExpectedRequest("/plain?size=3&tag=with", "Wed, 07 Aug 2013 13:40:32 GMT"));

    EXPECT_EQ(Fetch(Url("/plain?size=3&tag=none"), "new.xml", true), 0);
    EXPECT_EQ(Logged("none"), ExpectedRequest("/plain?size=3&tag=none"));

    // Not conditional: never, even with a cache file.
    EXPECT_EQ(Fetch(Url("/plain?size=3&tag=plain"), "feed.xml", false), 0);
    EXPECT_EQ(Logged("plain"), ExpectedRequest("/plain?size=3&tag=plain"));
}

TEST_F(HttpFetchTest, NotModifiedKeepsTheContentAndTakesTheServersTime) {
    WriteWholeFile(Path("feed.xml"), "cached body");
    SetTimes(Path("feed.xml"), 0, kOldTime);
    EXPECT_EQ(Fetch(Url("/conditional?") + kServerTimeQuery, "feed.xml", true), 0);
    EXPECT_EQ(ReadWholeFile(Path("feed.xml")), "cached body");
    EXPECT_EQ(LastWriteTime(Path("feed.xml")), kServerTime);
    EXPECT_EQ(Files(), std::vector<std::string>{"feed.xml"});
}

TEST_F(HttpFetchTest, NotModifiedWithoutLastModifiedKeepsTheFileTime) {
    WriteWholeFile(Path("feed.xml"), "cached body");
    SetTimes(Path("feed.xml"), 0, kOldTime);
    EXPECT_EQ(Fetch(Url("/conditional"), "feed.xml", true), 0);
    EXPECT_EQ(ReadWholeFile(Path("feed.xml")), "cached body");
    EXPECT_EQ(LastWriteTime(Path("feed.xml")), kOldTime);
}

TEST_F(HttpFetchTest, LastModifiedBecomesTheCacheFileTime) {
    EXPECT_EQ(Fetch(Url("/last-modified?") + kServerTimeQuery, "new.xml", true), 0);
    EXPECT_EQ(ReadWholeFile(Path("new.xml")), "fresh body");
    EXPECT_EQ(LastWriteTime(Path("new.xml")), kServerTime);

    WriteWholeFile(Path("old.xml"), "old");
    SetTimes(Path("old.xml"), 0, kOldTime);
    EXPECT_EQ(Fetch(Url("/last-modified?") + kServerTimeQuery, "old.xml", true), 0);
    EXPECT_EQ(ReadWholeFile(Path("old.xml")), "fresh body");
    EXPECT_EQ(LastWriteTime(Path("old.xml")), kServerTime);
}

TEST_F(HttpFetchTest, ANewBodyWithoutLastModifiedKeepsTheOldFileTime) {
    WriteWholeFile(Path("feed.xml"), "old");
    SetTimes(Path("feed.xml"), 0, kOldTime);
    EXPECT_EQ(Fetch(Url("/plain?size=10"), "feed.xml", true), 0);
    EXPECT_EQ(ReadWholeFile(Path("feed.xml")), Pattern(10));
    EXPECT_EQ(LastWriteTime(Path("feed.xml")), kOldTime);
}

TEST_F(HttpFetchTest, WithoutConditionalModeTheFileTimeIsTheDownloadsOwn) {
    uint64_t before = Now();
    EXPECT_EQ(Fetch(Url("/last-modified?") + kServerTimeQuery, "feed.xml", false), 0);
    EXPECT_EQ(ReadWholeFile(Path("feed.xml")), "fresh body");
    EXPECT_GE(LastWriteTime(Path("feed.xml")) + 2 * kTicksPerSecond, before);
}

// --- failures before and during the transfer ------------------------------------------------

TEST_F(HttpFetchTest, UnusableUrlsFailBeforeAnyNetworkAccess) {
    std::string port = Port();
    const std::vector<std::string> urls = {
        "",
        "https://127.0.0.1:" + port + "/plain",
        "ftp://127.0.0.1/plain",
        "http://127.0.0.1:" + port,
        "http://user@127.0.0.1:" + port + "/plain",
        "http://user:secret@127.0.0.1:" + port + "/plain",
        "http://127.0.0.1:0/plain",
        "http://127.0.0.1:65536/plain",
        "http://127.0.0.1:http/plain",
        "http://127.0.0.1/",
    };
    for (const std::string& url : urls) {
        EXPECT_EQ(Fetch(url, url.empty() || url.back() == '/' ? "" : "feed.xml"), -1) << url;
    }
    EXPECT_EQ(StartupsSinceSetUp(), 0);
    EXPECT_TRUE(Files().empty());
}

TEST_F(HttpFetchTest, AnUnknownHostFailsQuickly) {
    WriteWholeFile(Path("feed.xml"), "old");
    DWORD start = GetTickCount();
    EXPECT_EQ(Fetch("http://no-such-host.invalid/feed.xml", "feed.xml"), -1);
    EXPECT_LT(GetTickCount() - start, 5000u);
    EXPECT_EQ(ReadWholeFile(Path("feed.xml")), "old");
    EXPECT_EQ(Files(), std::vector<std::string>{"feed.xml"});
    EXPECT_EQ(StartupsSinceSetUp(), 1);
}

TEST_F(HttpFetchTest, ARefusedConnectionFailsQuickly) {
    WriteWholeFile(Path("feed.xml"), "old");
    DWORD start = GetTickCount();
    EXPECT_EQ(Fetch("http://127.0.0.1:" + ClosedPort() + "/plain", "feed.xml"), -1);
    EXPECT_LT(GetTickCount() - start, 3000u);
    EXPECT_EQ(ReadWholeFile(Path("feed.xml")), "old");
    EXPECT_EQ(Files(), std::vector<std::string>{"feed.xml"});
}

TEST_F(HttpFetchTest, AStalledServerEndsAfterTheSilenceLimit) {
    WriteWholeFile(Path("feed.xml"), "old");
    DWORD start = GetTickCount();
    EXPECT_EQ(Fetch(Url("/stall?after=50"), "feed.xml", false, WatchdogLimits{1500, 100}), -1);
    DWORD elapsed = GetTickCount() - start;
    EXPECT_GE(elapsed, 1400u);
    EXPECT_LT(elapsed, 4000u);
    EXPECT_EQ(ReadWholeFile(Path("feed.xml")), "old");
    EXPECT_EQ(Files(), std::vector<std::string>{"feed.xml"}); // the temporary file is gone
}

TEST_F(HttpFetchTest, DataArrivingKeepsTheWatchdogAway) {
    // Eight bytes 250 ms apart: two seconds in all, never 700 ms of silence.
    EXPECT_EQ(Fetch(Url("/slow?pieces=8&gap=250"), "feed.xml", false, WatchdogLimits{700, 50}), 0);
    EXPECT_EQ(ReadWholeFile(Path("feed.xml")), Pattern(8));
}

TEST_F(HttpFetchTest, TheWatchdogLetsAFinishedFetchReturnAtOnce) {
    // The real limits: a fetch that ends must not wait out a check interval.
    DWORD start = GetTickCount();
    for (int i = 0; i < 5; ++i)
        EXPECT_EQ(Fetch(Url("/plain?size=10"), "feed.xml", false, WatchdogLimits{}), 0);
    EXPECT_LT(GetTickCount() - start, 2000u);
}

// --- Stop ----------------------------------------------------------------------------

TEST_F(HttpFetchTest, StopDuringATransferFailsAndKeepsTheOldCacheFile) {
    WriteWholeFile(Path("feed.xml"), "old content");
    FetchRequest* slot = nullptr;
    // The server stays silent for 10 s whatever the client does: only Stop can
    // end the receive sooner.
    auto request = Request(Url("/stall?after=3000&deaf=1&for=10"), Path("feed.xml"), false);
    std::atomic<int> result{1};
    std::atomic<DWORD> ended{0};
    std::thread worker([&] {
        PublishFetch(&slot, request.get());
        result = HttpFetch(request.get(), WatchdogLimits{}); // the real 60 s watchdog
        RetireFetch(&slot);
        ended = GetTickCount();
    });
    // Wait until the transfer is under way: the temporary file has data.
    WIN32_FILE_ATTRIBUTE_DATA data{};
    std::string temporary = Path("feed.xml.$$$");
    DWORD start = GetTickCount();
    while ((!GetFileAttributesExA(temporary.c_str(), GetFileExInfoStandard, &data) ||
            data.nFileSizeLow == 0) &&
           GetTickCount() - start < 5000)
        Sleep(10);
    EXPECT_GT(data.nFileSizeLow, 0u);
    EXPECT_EQ(OutstandingSocketStartups(), 1);
    DWORD stopped = GetTickCount();
    StopFetch(&slot);
    worker.join();
    EXPECT_EQ(result, -1);
    EXPECT_LT(ended - stopped, 1500u);
    EXPECT_EQ(slot, nullptr);
    EXPECT_EQ(ReadWholeFile(Path("feed.xml")), "old content");
    EXPECT_EQ(Files(), std::vector<std::string>{"feed.xml"});
}

TEST_F(HttpFetchTest, StopBeforeTheTransferStartsCancelsIt) {
    FetchRequest* slot = nullptr;
    auto request = Request(Url("/plain?size=10"), Path("feed.xml"), false);
    PublishFetch(&slot, request.get());
    StopFetch(&slot);
    EXPECT_EQ(HttpFetch(request.get(), kQuick), -1);
    RetireFetch(&slot);
    EXPECT_TRUE(Files().empty());
}

TEST_F(HttpFetchTest, StopWithoutACurrentRequestTouchesNothing) {
    FetchRequest* slot = nullptr;
    StopFetch(&slot); // nothing to stop
    auto request = Request(Url("/plain?size=10"), Path("feed.xml"), false);
    PublishFetch(&slot, request.get());
    RetireFetch(&slot);
    StopFetch(&slot); // after the release: the request is no longer reachable
    EXPECT_EQ(request->Flags.load() & kFetchAborted, 0u);
    EXPECT_EQ(HttpFetch(request.get(), kQuick), 0);
}

TEST_F(HttpFetchTest, StopPressedAtAnyMomentNeverMeetsAReleasedRequest) {
    // A worker fetching and releasing requests in a loop while Stop is pressed
    // again and again: every fetch ends with 0 or -1, nothing is left behind.
    FetchRequest* slot = nullptr;
    std::atomic<bool> done{false};
    std::atomic<int> stopped{0}, completed{0};
    std::thread worker([&] {
        for (int i = 0; i < 60; ++i) {
            FetchRequest* request = new FetchRequest;
            InitFetchRequest(request);
            CopyText(request->Url, Url("/plain?size=2000"));
            CopyText(request->CachePath, Path("feed.xml"));
            PublishFetch(&slot, request);
            int result = HttpFetch(request, kQuick);
            RetireFetch(&slot);
            delete request;
            (result == 0 ? completed : stopped)++;
        }
        done = true;
    });
    while (!done) {
        StopFetch(&slot);
        Sleep(1);
    }
    worker.join();
    EXPECT_EQ(stopped + completed, 60);
    EXPECT_GT(stopped, 0);
    std::vector<std::string> files = Files();
    EXPECT_LE(files.size(), 1u); // the cache file, if one fetch completed
    if (!files.empty()) {
        EXPECT_EQ(ReadWholeFile(Path("feed.xml")), Pattern(2000));
    }
}

// --- character references ---------------------------------------------------------------

TEST_F(HttpFetchTest, DecodeCharacterReferencesKeepsTheFileTimes) {
    WriteWholeFile(Path("river.xml"), "a &#x3C;b&#x3E; &#x26;#x3C;");
    SetTimes(Path("river.xml"), Utc(2012, 1, 2, 3, 4, 5), kOldTime);
    // Wine keeps no creation time of its own on a Unix file system: compare
    // with what the file reports, not with what was set.
    uint64_t created = 0, written = 0;
    GetTimes(Path("river.xml"), &created, &written);
    EXPECT_EQ(written, kOldTime);
    auto request = Request("", Path("river.xml"), false);
    EXPECT_EQ(DecodeCharacterReferences(request.get()), 0);
    EXPECT_EQ(ReadWholeFile(Path("river.xml")), "a <b> &#x3C;");
    uint64_t createdAfter = 0, writtenAfter = 0;
    GetTimes(Path("river.xml"), &createdAfter, &writtenAfter);
    EXPECT_EQ(createdAfter, created);
    EXPECT_EQ(writtenAfter, kOldTime);
    EXPECT_EQ(Files(), std::vector<std::string>{"river.xml"});
}

TEST_F(HttpFetchTest, DecodeCharacterReferencesOfAMissingFileFails) {
    auto request = Request("", Path("missing.xml"), false);
    EXPECT_EQ(DecodeCharacterReferences(request.get()), -1);
    EXPECT_TRUE(Files().empty());
}

// --- the real watchdog (about a minute: a test entry of its own) ----------------------------

TEST_F(HttpFetchTest, RealWatchdogGivesUpAfterSixtySecondsOfSilence) {
    WriteWholeFile(Path("feed.xml"), "old");
    DWORD start = GetTickCount();
    EXPECT_EQ(Fetch(Url("/stall?after=10&for=120"), "feed.xml", false, WatchdogLimits{}), -1);
    DWORD elapsed = GetTickCount() - start;
    EXPECT_GE(elapsed, 59500u);
    EXPECT_LT(elapsed, 63000u);
    EXPECT_EQ(ReadWholeFile(Path("feed.xml")), "old");
    EXPECT_EQ(Files(), std::vector<std::string>{"feed.xml"});
}

} // namespace
