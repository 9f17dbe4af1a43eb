/*
 * Runs the store on real files in a temporary folder and checks what it keeps, what it logs and
 * how it copes with files and paths it can't use. Values must survive reopening and the killing of
 * the writer; a damaged file must be moved aside for an empty one; a blocked path must leave a
 * store that works in memory. The fixtures share a folder, a log capture and a path, and the
 * parameterised ones add a way to spoil them. A store closes when its pointer leaves scope, so the
 * inner blocks mark where one ends before the file is opened again.
 */
#include "platform/desktop/SqliteStore.h"

#include <gtest/gtest.h>
#include <signal.h>        // SIGKILL, SIGXFSZ
#include <sqlite3.h>       // to plant files the store must cope with
#include <sys/resource.h>  // a file size limit stands in for a full disk
#include <sys/wait.h>
#include <unistd.h>        // fork, pipe

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <functional>
#include <iterator>
#include <string>
#include <vector>

#include "support/LogCapture.h"
#include "support/TempFolder.h"

namespace ws {
namespace {

namespace fs = std::filesystem;

// Gives an empty string when the file can't be opened, so comparing two missing files would
// succeed.
std::string ReadBytes(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// Replaces what the file held. The temporary stream closes at the end of the statement, so the
// bytes are written out before the caller's next step.
void WriteBytes(const fs::path& file, const std::string& bytes) {
    std::ofstream(file, std::ios::binary) << bytes;
}

// Creates the file if there is none, as sqlite3_open does; the ForeignTable case relies on that. A
// failed ASSERT returns from this helper only, and the caller carries on.
void RunSql(const fs::path& file, const char* sql) {
    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open(file.c_str(), &db), SQLITE_OK);
    EXPECT_EQ(sqlite3_exec(db, sql, nullptr, nullptr, nullptr), SQLITE_OK) << sqlite3_errmsg(db);
    sqlite3_close(db);
}

// "saves.db.corrupt-YYYYMMDD-HHMMSS", perhaps with "-N" after it, but not its -wal or -shm.
bool IsAsideName(const std::string& name) {
    const std::string prefix = "saves.db.corrupt-";
    if (name.rfind(prefix, 0) != 0) return false;
    const std::string stamp = name.substr(prefix.size());
    const auto digits = [](const std::string& text) {
        // The check for empty is needed because all_of is true for an empty range. It is what
        // turns down a name ending in a bare "-".
        return !text.empty() && std::all_of(text.begin(), text.end(), [](char c) { return c >= '0' && c <= '9'; });
    };
    // The length is tested first, which keeps stamp[8] and the substrings in range. In
    // "12345678-123456-2" the two digit groups start at 0 and 9, and the "-2" from position 15 on
    // is left for the check below; a "-wal" there fails, as its letters aren't digits.
    if (stamp.size() < 15 || stamp[8] != '-' || !digits(stamp.substr(0, 8)) || !digits(stamp.substr(9, 6))) {
        return false;
    }
    const std::string rest = stamp.substr(15);
    return rest.empty() || (rest[0] == '-' && digits(rest.substr(1)));
}

// The order is whatever the directory gives, so callers can't take the last entry for the newest.
std::vector<fs::path> AsideFiles(const fs::path& folder) {
    std::vector<fs::path> found;
    for (const auto& entry : fs::directory_iterator(folder)) {
        if (IsAsideName(entry.path().filename().string())) found.push_back(entry.path());
    }
    return found;
}

bool Mentions(const std::string& line, const fs::path& path) { return line.find(path.string()) != std::string::npos; }

class SqliteStoreTest : public testing::Test {
protected:
    test::TempFolder folder;
    test::LogCapture log;
    // Built from `folder`, so it has to be declared after it: members are initialised in order of
    // declaration.
    fs::path file = folder.path() / "saves.db";
};

TEST_F(SqliteStoreTest, CreatesItsFoldersAndKeepsValuesAcrossReopening) {
    // Neither folder exists yet, so Open has to create both.
    const fs::path nested = folder.path() / "data" / "whetstone" / "saves.db";
    {
        const auto store = SqliteStore::Open(nested);
        EXPECT_TRUE(fs::is_regular_file(nested));
        store->Set("1.12_coins", 250);
        store->Set("1.12_round", 3);
        store->Set("1.12_round", 4);
    }
    {
        const auto store = SqliteStore::Open(nested);
        EXPECT_EQ(store->Get("1.12_coins", -1), 250);
        EXPECT_EQ(store->Get("1.12_round", -1), 4);
        store->DeleteAll();
    }
    const auto store = SqliteStore::Open(nested);
    EXPECT_FALSE(store->Has("1.12_coins"));
    // A new file, a reopened one and a cleared one are all normal, so none may log.
    EXPECT_TRUE(log.lines().empty());
}

TEST_F(SqliteStoreTest, AKilledWriterLosesNoAcknowledgedWrite) {
    int channel[2];
    ASSERT_EQ(pipe(channel), 0);
    const pid_t writer = fork();
    ASSERT_GE(writer, 0);
    if (writer == 0) {
        close(channel[0]);
        const auto store = SqliteStore::Open(file);
        for (int32_t i = 0; i < 1'000'000; ++i) {
            store->Set("burst_" + std::to_string(i), i);
            // Sent only after Set has returned, so each number the parent reads stands for a write
            // the store has reported as done.
            if (write(channel[1], &i, sizeof i) != sizeof i) _exit(1);
        }
        // Leaves without running the fixture's destructors or the test program's exit handlers,
        // which belong to the parent.
        _exit(0);
    }
    // The parent must give up its own copy of the write end, or the pipe would never report its
    // end and the draining loop below would wait for ever.
    close(channel[1]);

    // Reads whole acknowledgements; false once the writer's end is closed.
    const auto readAcknowledgement = [&](int32_t& value) {
        char* bytes = reinterpret_cast<char*>(&value);
        size_t got = 0;
        while (got < sizeof value) {
            // A read may return fewer bytes than asked, so this goes on until all 4 bytes of the
            // number are in.
            const ssize_t n = read(channel[0], bytes + got, sizeof value - got);
            if (n <= 0) return false;
            got += static_cast<size_t>(n);
        }
        return true;
    };
    std::vector<int32_t> acknowledged;
    // Waiting for 200 numbers makes sure the kill lands in the middle of a run of writes.
    for (int32_t value = 0; acknowledged.size() < 200 && readAcknowledgement(value);) acknowledged.push_back(value);
    kill(writer, SIGKILL);
    int status = 0;
    waitpid(writer, &status, 0);
    // Numbers still in the pipe at the kill were acknowledged too, so they count.
    for (int32_t value = 0; readAcknowledgement(value);) acknowledged.push_back(value);
    close(channel[0]);
    // The writer would otherwise end by itself, after a million writes or a failed pipe write, and
    // then nothing would have been interrupted.
    ASSERT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL) << "the writer ended before it was killed";
    ASSERT_GE(acknowledged.size(), 200u);

    const auto store = SqliteStore::Open(file);
    int lost = 0;
    for (const int32_t value : acknowledged) {
        // The values start at 0, so the default of -1 can't be mistaken for one that was kept.
        if (store->Get("burst_" + std::to_string(value), -1) != value) ++lost;
    }
    EXPECT_EQ(lost, 0) << "of " << acknowledged.size() << " acknowledged writes";
}

struct Damage {
    std::string name;
    std::function<void(const fs::path& file)> make;
};

class SqliteStoreDamageTest : public SqliteStoreTest, public testing::WithParamInterface<Damage> {};

TEST_P(SqliteStoreDamageTest, MovesTheFileAsideLogsBothPathsAndStartsEmpty) {
    GetParam().make(file);
    // Kept in memory so that both rounds start from the same bytes, and so that the files moved
    // aside can be compared with them at the end.
    const std::string damaged = ReadBytes(file);
    std::vector<fs::path> asides;

    // Twice, to show a second aside file never replaces the first, even within the same second.
    for (int round = 0; round < 2; ++round) {
        WriteBytes(file, damaged);
        // Appending with += gives "saves.db-wal", the name SQLite uses for its write-ahead log;
        // the / operator would make it a file inside a folder. It must move along with the
        // database, or it would be left beside the new one.
        WriteBytes(fs::path(file) += "-wal", "stale journal");
        // Counted afresh each round, because only the lines added by the Open below matter.
        const size_t logged = log.lines().size();

        const auto store = SqliteStore::Open(file);
        EXPECT_FALSE(store->Has("1.12_coins"));
        store->Set("1.12_coins", 9);

        std::vector<fs::path> now = AsideFiles(folder.path());
        ASSERT_EQ(now.size(), asides.size() + 1);
        // There is one path more than in `asides`, so at least one is new and the search can't
        // come back empty.
        const fs::path added = *std::find_if(now.begin(), now.end(), [&](const fs::path& aside) {
            return std::find(asides.begin(), asides.end(), aside) == asides.end();
        });
        asides.push_back(added);
        ASSERT_EQ(log.lines().size(), logged + 1);
        const std::string& line = log.lines().back();
        // The aside path begins with the original one, so naming both means the original appears twice.
        EXPECT_TRUE(Mentions(line, added) && line.find(file.string()) != line.rfind(file.string())) << line;
        EXPECT_EQ(line.find('\n'), std::string::npos) << line;
    }
    // Checked after both rounds, so a second move that overwrote the first file would show here.
    for (const fs::path& aside : asides) {
        EXPECT_EQ(ReadBytes(aside), damaged) << aside;
        EXPECT_EQ(ReadBytes(fs::path(aside) += "-wal"), "stale journal") << aside;
    }
    EXPECT_EQ(SqliteStore::Open(file)->Get("1.12_coins", -1), 9);
}

INSTANTIATE_TEST_SUITE_P(
    Damages, SqliteStoreDamageTest,
    testing::Values(Damage{"GarbageBytes",
                           [](const fs::path& file) {
                               std::string bytes;
                               // A fixed formula gives the same bytes on every run. The first is
                               // 13, not the 'S' that opens every SQLite file, so the header is
                               // already wrong.
                               for (int i = 0; i < 5000; ++i) bytes += static_cast<char>((i * 7919 + 13) % 251);
                               WriteBytes(file, bytes);
                           }},
                    Damage{"DamagedPage",
                           [](const fs::path& file) {
                               {
                                   const auto store = SqliteStore::Open(file);
                                   // The block around this closes the store before its file is
                                   // read as raw bytes.
                                   for (int i = 0; i < 50; ++i) store->Set("key_" + std::to_string(i), i);
                               }
                               std::string bytes = ReadBytes(file);
                               ASSERT_GE(bytes.size(), 8192u);
                               // Overwrites bytes 4096 to 8191 and leaves the start, with SQLite's
                               // header, intact. The file still looks like a database, and the
                               // damage lies further in; the size check above makes sure there is
                               // such a stretch.
                               bytes.replace(4096, 4096, 4096, '\xAA');
                               WriteBytes(file, bytes);
                           }},
                    Damage{"ForeignTable",
                           [](const fs::path& file) {
                               // A sound SQLite file with the store's own table name but other
                               // columns, so only a look at the table's layout can turn it down.
                               RunSql(file, "CREATE TABLE saved_values (name TEXT, amount REAL);");
                           }}),
    [](const testing::TestParamInfo<Damage>& info) { return info.param.name; });

struct Obstacle {
    std::string name;
    std::function<fs::path(const fs::path& folder)> make;  // gives the path the store is asked to open
};

class SqliteStoreObstacleTest : public SqliteStoreTest, public testing::WithParamInterface<Obstacle> {};

TEST_P(SqliteStoreObstacleTest, RunsInMemoryLogsOnceAndLeavesThePathAlone) {
    const fs::path blocked = GetParam().make(folder.path());
    // For the second obstacle this is "not found", since the parent of the path is a plain file;
    // the store must not change that either.
    const auto before = fs::status(blocked).type();
    {
        const auto store = SqliteStore::Open(blocked);
        store->Set("1.12_coins", 5);
        EXPECT_EQ(store->Get("1.12_coins", -1), 5);
        EXPECT_TRUE(store->Has("1.12_coins"));
        // One line covers opening, writing and reading together; later calls on the store in
        // memory add none.
        ASSERT_EQ(log.lines().size(), 1u);
        EXPECT_TRUE(Mentions(log.lines()[0], blocked)) << log.lines()[0];
    }
    EXPECT_EQ(fs::status(blocked).type(), before);
    EXPECT_TRUE(AsideFiles(folder.path()).empty());
    // The value lived only as long as the first store, so a second one on the same path starts
    // empty.
    EXPECT_FALSE(SqliteStore::Open(blocked)->Has("1.12_coins"));
}

INSTANTIATE_TEST_SUITE_P(Obstacles, SqliteStoreObstacleTest,
                         testing::Values(Obstacle{"FolderInPlaceOfTheFile",
                                                  [](const fs::path& folder) {
                                                      fs::create_directory(folder / "saves.db");
                                                      return folder / "saves.db";
                                                  }},
                                         Obstacle{"FileInPlaceOfItsFolder",
                                                  [](const fs::path& folder) {
                                                      WriteBytes(folder / "data", "a file");
                                                      return folder / "data" / "saves.db";
                                                  }}),
                         [](const testing::TestParamInfo<Obstacle>& info) { return info.param.name; });

TEST_F(SqliteStoreTest, ValuesThatAreNotIntegersReadAsTheDefault) {
    // Opened and closed in one statement, just to create the table that the INSERT below fills.
    SqliteStore::Open(file);
    // 5000000000 is a whole number but lies beyond the 32-bit maximum of 2147483647, so it counts
    // as unreadable like the text and the fraction.
    RunSql(file, "INSERT INTO saved_values VALUES ('huge', 5000000000), ('text', 'lots'), ('real', 1.5);");

    const auto store = SqliteStore::Open(file);
    for (const char* key : {"huge", "text", "real"}) EXPECT_EQ(store->Get(key, 7), 7) << key;
    EXPECT_EQ(log.lines().size(), 1u);
}

// In a child process: the file size limit and its signal must not reach the rest of the tests.
TEST_F(SqliteStoreTest, AFullDiskLogsOnceAndKeepsReadsConsistent) {
    const auto run = [&] {
        // Failures are gathered as text because this runs in a child process, whose failed EXPECTs
        // wouldn't reach the parent's results. The exit code and stderr carry them out instead.
        std::string problems;
        const auto expect = [&](bool ok, const std::string& what) {
            if (!ok) problems += what + "\n";
        };
        // Writing past the limit raises SIGXFSZ, which ends the process by default. Ignored, it
        // lets the write fail with an error, as it would on a full disk.
        signal(SIGXFSZ, SIG_IGN);
        rlimit original{};
        getrlimit(RLIMIT_FSIZE, &original);
        {
            const auto store = SqliteStore::Open(file);
            store->Set("early", 1);
            rlimit full = original;
            // Only the soft limit drops. The hard one stays, so the process may raise the soft
            // limit again below.
            full.rlim_cur = 64 * 1024;
            setrlimit(RLIMIT_FSIZE, &full);
            for (int32_t i = 0; i < 100; ++i) store->Set("value_" + std::to_string(i), i);
            store->Set("early", 2);
            for (int32_t i = 0; i < 100; ++i) {
                // Reads must give the latest value even where the file refused it, so here the
                // store has to answer from memory.
                expect(store->Get("value_" + std::to_string(i), -1) == i, "value_" + std::to_string(i) + " lost");
            }
            expect(store->Get("early", -1) == 2, "the overwrite of 'early' lost");
            expect(log.lines().size() == 1, std::to_string(log.lines().size()) + " lines logged");

            setrlimit(RLIMIT_FSIZE, &original);
            store->Set("after", 3);
        }
        const auto reopened = SqliteStore::Open(file);
        expect(reopened->Get("after", -1) == 3, "a write once the disk had room again was not kept");
        // Proves that the limit took effect: if all 100 values had fitted into 64 KiB, the checks
        // above would have shown nothing about a full disk.
        expect(!reopened->Has("value_99"), "the full disk never refused a write");
        std::fputs(problems.c_str(), stderr);
        std::exit(problems.empty() ? 0 : 1);
    };
    EXPECT_EXIT(run(), testing::ExitedWithCode(0), "");
}

}  // namespace
}  // namespace ws
