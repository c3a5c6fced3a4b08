/*
 * Exercises SqliteSettingsStore against real database files in temporary directories. Most tests
 * write through one store, then close it, kill its process or open a second connection, and read
 * the values back to see what really reached the file. SettingsTransaction and SettingsReadBatch
 * are scope guards, so the braces in the tests decide when a transaction or batch ends. Other
 * tests damage the file, block its location or cap its size, and check what the store reports and
 * which values remain.
 */
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/resource.h>

#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "support/BuildAbilities.h"
#include "PlatformTestSupport.h"
#include "engine/storage/SqliteSettingsStore.h"

using engine::LogLevel;
using engine::SettingsReadBatch;
using engine::SettingsTransaction;
using engine::SqliteSettingsStore;
using platform_test::LogCapture;
using platform_test::TempDir;
namespace fs = std::filesystem;

namespace {

// gtest builds a new fixture object for each test, so every test starts with its own directory
// member and, until it opens a store, no database. All stores a test gets from open() share the
// one path from dbPath().
class SqliteStore : public ::testing::Test {
protected:
    std::string dbPath() const { return SqliteSettingsStore::databasePathIn(dir_.file("settings")); }
    // Each call makes a separate connection to the same file. Two results held at once therefore
    // behave like two independent users of the database, which the batch tests use to see what has
    // been committed.
    std::unique_ptr<SqliteSettingsStore> open() { return std::make_unique<SqliteSettingsStore>(dbPath()); }

    TempDir dir_;
};

}  // namespace

TEST_F(SqliteStore, ValuesSurviveReopenAndAbsentKeysGiveTheDefault) {
    {
        auto store = open();
        ASSERT_TRUE(store->isPersistent());
        EXPECT_EQ(store->getIntegerForKey("coins", 250), 250);
        EXPECT_TRUE(store->getBoolForKey("audio", true));
        EXPECT_TRUE(store->setIntegerForKey("coins", 120));
        EXPECT_TRUE(store->setIntegerForKey("coins", -35));  // overwrite; negative amounts are allowed
        EXPECT_TRUE(store->setBoolForKey("audio", false));
        EXPECT_TRUE(store->setBoolForKey("opened", true));
    }
    auto store = open();
    EXPECT_EQ(store->getIntegerForKey("coins", 250), -35);
    EXPECT_FALSE(store->getBoolForKey("audio", true));
    EXPECT_TRUE(store->getBoolForKey("opened", false));
    EXPECT_EQ(store->getIntegerForKey("never-set", 7), 7);
    EXPECT_TRUE(store->checkIntegrity());
    // An empty path means the existing file was accepted on reopening, not set aside and replaced
    // by a fresh one.
    EXPECT_TRUE(store->movedAsidePath().empty());
}

// Stamps of seconds since the epoch pass 2^31 in January 2038. Values a
// store wrote as 32-bit ints read the same through the 64-bit getter, and a
// 64-bit value that int cannot hold is never handed out cut to 32 bits.
TEST_F(SqliteStore, SixtyFourBitValuesSurviveReopenAndThirtyTwoBitOnesStillRead) {
    // Above the 32-bit maximum of 2,147,483,647; cut to 32 bits it would read as -2,094,967,296.
    constexpr int64_t kAfter2038 = 2'200'000'000;  // September 2039
    // The low 32 bits of 2^40 are all zero, so a cut value would read as a plausible 0 instead of
    // an obviously wrong number.
    constexpr int64_t kFar = int64_t{1} << 40;
    {
        auto store = open();
        EXPECT_TRUE(store->setIntegerForKey("stamp_today", 1'766'000'000));
        EXPECT_TRUE(store->setIntegerForKey("negative", -5));
        EXPECT_TRUE(store->setInteger64ForKey("stamp_later", kAfter2038));
        EXPECT_TRUE(store->setInteger64ForKey("far", -kFar));
    }
    auto store = open();
    EXPECT_EQ(store->getInteger64ForKey("stamp_today", 0), 1'766'000'000);
    EXPECT_EQ(store->getInteger64ForKey("negative", 0), -5);
    EXPECT_EQ(store->getInteger64ForKey("stamp_later", 0), kAfter2038);
    EXPECT_EQ(store->getInteger64ForKey("far", 0), -kFar);
    EXPECT_EQ(store->getInteger64ForKey("never-set", 9), 9);
    // The stored value does not fit an int, so the 32-bit getter answers with the caller's
    // default, as it does for an absent key.
    EXPECT_EQ(store->getIntegerForKey("stamp_later", 7), 7);
    EXPECT_EQ(store->getIntegerForKey("far", 7), 7);
    EXPECT_EQ(store->getIntegerForKey("stamp_today", 7), 1'766'000'000);
}

TEST_F(SqliteStore, KeysRoundTripByteForByte) {
    // Neighbouring keys differ by a suffix, by letter case or only after a NUL byte. The explicit
    // lengths keep those NULs in the strings. If keys were cut at the first NUL, the last three
    // "nul" keys would share one row and key #10 would read 112 instead of 110.
    const std::vector<std::string> keys = {
        "k1e1y1_f1o1r_m111o1n11e11t1111Lumivlemonet_cur_type",
        "k1e1y1_f1o1r_m111o1n11e11t1111Lumivlecrystall_cur_type",
        "status_locationLumivle1",
        "status_locationLumivle11",
        "STATUS_LOCATIONLUMIVLE1",  // differs only in case
        "with spaces  and\ttab",
        "quote ' double \" back \\ semicolon ;",
        "x'); DROP TABLE settings; --",
        "\xd0\xba\xd0\xbb\xd1\x8e\xd1\x87",  // UTF-8 Cyrillic
        "\xff\xfe not UTF-8",
        std::string("nul\0inside", 10),
        std::string("nul\0", 4),
        "nul",
        "",
    };
    {
        auto store = open();
        // Every key gets its own number, so two keys that collapse into one show up as a wrong
        // value and not just a missing one.
        for (size_t i = 0; i < keys.size(); ++i) ASSERT_TRUE(store->setIntegerForKey(keys[i], 100 + int(i)));
    }
    auto store = open();
    for (size_t i = 0; i < keys.size(); ++i) {
        EXPECT_EQ(store->getIntegerForKey(keys[i], -1), 100 + int(i)) << "key #" << i;
    }
    // Neither a mere prefix of stored keys nor a key that differs in its last byte, after the NUL,
    // may match.
    EXPECT_EQ(store->getIntegerForKey("status_locationLumivle", -1), -1);
    EXPECT_EQ(store->getIntegerForKey(std::string("nul\0insidE", 10), -1), -1);
}

TEST_F(SqliteStore, CommittedTransactionKeepsEverySet) {
    auto store = open();
    EXPECT_TRUE(store->setIntegerForKey("coins", 100));
    {
        SettingsTransaction tx(*store);
        EXPECT_TRUE(store->setIntegerForKey("coins", 40));
        EXPECT_TRUE(store->setIntegerForKey("pointer", 3));
        EXPECT_EQ(store->getIntegerForKey("coins", 0), 40);  // visible inside the transaction
        EXPECT_TRUE(tx.commit());
    }
    // Closes the first connection before the next one opens. Assigning open() directly would build
    // the new store while the old one was still alive.
    store.reset();
    store = open();
    EXPECT_EQ(store->getIntegerForKey("coins", 0), 40);
    EXPECT_EQ(store->getIntegerForKey("pointer", 0), 3);
}

TEST_F(SqliteStore, TransactionLeftWithoutCommitDiscardsEverySet) {
    auto store = open();
    EXPECT_TRUE(store->setIntegerForKey("coins", 100));
    {
        SettingsTransaction tx(*store);
        EXPECT_TRUE(store->setIntegerForKey("coins", 40));
        EXPECT_TRUE(store->setBoolForKey("status_locationLumivle2", true));
    }
    // Leaving the scope must end the transaction as well as drop its values; a depth still above
    // zero would make the next set part of an unfinished change.
    EXPECT_EQ(store->transactionDepth(), 0);
    EXPECT_EQ(store->getIntegerForKey("coins", 0), 100);
    EXPECT_FALSE(store->getBoolForKey("status_locationLumivle2", false));
    // The store carries on normally afterwards.
    EXPECT_TRUE(store->setIntegerForKey("coins", 90));
    store.reset();
    EXPECT_EQ(open()->getIntegerForKey("coins", 0), 90);
}

TEST_F(SqliteStore, NestedTransactionsCommitOnlyAtTheOutermostLevel) {
    auto store = open();
    EXPECT_TRUE(store->setIntegerForKey("a", 1));
    EXPECT_TRUE(store->setIntegerForKey("b", 1));

    // Both levels commit: kept.
    {
        SettingsTransaction outer(*store);
        EXPECT_TRUE(store->setIntegerForKey("a", 2));
        {
            SettingsTransaction inner(*store);
            EXPECT_TRUE(store->setIntegerForKey("b", 2));
            // The inner commit only reports success for its level. Nothing is final until the
            // outer commit, which is why the depth is still 1 afterwards.
            EXPECT_TRUE(inner.commit());
        }
        EXPECT_EQ(store->transactionDepth(), 1);
        EXPECT_TRUE(outer.commit());
    }
    EXPECT_EQ(store->getIntegerForKey("a", 0), 2);
    EXPECT_EQ(store->getIntegerForKey("b", 0), 2);

    // The inner level rolls back: the whole outer change goes, and the outer
    // commit says so.
    {
        SettingsTransaction outer(*store);
        EXPECT_TRUE(store->setIntegerForKey("a", 3));
        {
            SettingsTransaction inner(*store);
            EXPECT_TRUE(store->setIntegerForKey("b", 3));
        }
        // A set after the inner rollback is still accepted, yet it is lost with the rest: the
        // outer transaction can no longer commit, and "c" reads as its default below.
        EXPECT_TRUE(store->setIntegerForKey("c", 3));
        EXPECT_FALSE(outer.commit());
    }
    EXPECT_EQ(store->getIntegerForKey("a", 0), 2);
    EXPECT_EQ(store->getIntegerForKey("b", 0), 2);
    EXPECT_EQ(store->getIntegerForKey("c", 0), 0);

    // The outer level rolls back after the inner one committed: nothing kept.
    {
        SettingsTransaction outer(*store);
        {
            SettingsTransaction inner(*store);
            EXPECT_TRUE(store->setIntegerForKey("b", 4));
            EXPECT_TRUE(inner.commit());
        }
    }
    store.reset();
    store = open();
    // The value 2 comes from the first block; the 4 went with the outer transaction although its
    // own level had committed.
    EXPECT_EQ(store->getIntegerForKey("b", 0), 2);
    EXPECT_FALSE(store->commitTransaction());  // nothing open
}

#if GTEST_HAS_DEATH_TEST  // the child is killed: a build with processes
TEST_F(SqliteStore, SetSurvivesKillOfTheProcessWithoutFlush) {
    // The temporary store is closed at the end of this statement, so no open SQLite connection is
    // carried into the child process that the death test starts.
    EXPECT_TRUE(open()->setIntegerForKey("coins", 1));
    // SIGKILL cannot be caught, so the child runs no destructor, no closing work and no flush.
    // What the parent reads afterwards can only come from what each set had already handed to the
    // system.
    EXPECT_EXIT(
        {
            SqliteSettingsStore store(dbPath());
            EXPECT_TRUE(store.setIntegerForKey("coins", 2));
            EXPECT_TRUE(store.setBoolForKey("WAS_BUY", true));
            raise(SIGKILL);
        },
        ::testing::KilledBySignal(SIGKILL), "");
    auto store = open();
    // The files left by the killed process must be recovered as a normal database, not mistaken
    // for a damaged one.
    EXPECT_TRUE(store->movedAsidePath().empty());
    EXPECT_EQ(store->getIntegerForKey("coins", 0), 2);
    EXPECT_TRUE(store->getBoolForKey("WAS_BUY", false));
    EXPECT_TRUE(store->checkIntegrity());
}
#endif

#if GTEST_HAS_DEATH_TEST  // the child is killed: a build with processes
TEST_F(SqliteStore, KillInsideTransactionLeavesTheOldValues) {
    {
        // The scope closes this store before the child process starts and opens its own.
        auto store = open();
        EXPECT_TRUE(store->setIntegerForKey("coins", 500));
        EXPECT_TRUE(store->setIntegerForKey("pointer", 0));
    }
    EXPECT_EXIT(
        {
            SqliteSettingsStore store(dbPath());
            SettingsTransaction tx(store);
            EXPECT_TRUE(store.setIntegerForKey("coins", 200));  // pay...
            store.flush();                         // (deferred: it must not commit half)
            EXPECT_TRUE(store.setIntegerForKey("pointer", 5));  // ...and receive
            raise(SIGKILL);
        },
        ::testing::KilledBySignal(SIGKILL), "");
    auto store = open();
    EXPECT_TRUE(store->movedAsidePath().empty());
    EXPECT_TRUE(store->checkIntegrity());
    // Both old values must come back together. Coins at 200 with the pointer still 0 would mean
    // that the flush had committed the payment alone.
    EXPECT_EQ(store->getIntegerForKey("coins", 0), 500);
    EXPECT_EQ(store->getIntegerForKey("pointer", -1), 0);
}
#endif

// Reads in a batch share one look at the database; sets and transactions
// inside it keep every guarantee they have outside.
TEST_F(SqliteStore, SetsAndTransactionsInsideABatchOfReadsAreCommittedAsAlways) {
    auto store = open();
    ASSERT_TRUE(store->setIntegerForKey("coins", 1));
    // A second connection sees only committed data, so its reads tell a finished write from one
    // that is merely visible inside the first store.
    auto other = open();
    {
        SettingsReadBatch reads(*store);
        EXPECT_EQ(store->getIntegerForKey("coins", 0), 1);
        ASSERT_TRUE(store->setIntegerForKey("coins", 2));
        EXPECT_EQ(store->getIntegerForKey("coins", 0), 2);
        EXPECT_EQ(other->getIntegerForKey("coins", 0), 2);  // committed, not waiting for the batch
        {
            SettingsTransaction tx(*store);
            ASSERT_TRUE(store->setIntegerForKey("pointer", 3));
            ASSERT_TRUE(tx.commit());
        }
        // The transaction is committed for other connections at once, although the batch around it
        // is still open.
        EXPECT_EQ(other->getIntegerForKey("pointer", 0), 3);
        {
            SettingsTransaction tx(*store);
            ASSERT_TRUE(store->setIntegerForKey("pointer", 4));
        }  // left without commit
        // Both connections read 3, so the 4 was rolled back in the store itself and never reached
        // the file.
        EXPECT_EQ(store->getIntegerForKey("pointer", 0), 3);
        EXPECT_EQ(other->getIntegerForKey("pointer", 0), 3);
    }
    EXPECT_EQ(store->transactionDepth(), 0);
    EXPECT_TRUE(store->checkIntegrity());
}

#if GTEST_HAS_DEATH_TEST  // the child is killed: a build with processes
TEST_F(SqliteStore, SetInsideABatchOfReadsSurvivesKillOfTheProcess) {
    // The old value is committed and its connection closed first; reading 1 at the end would mean
    // that the child's set was waiting for its batch to end.
    EXPECT_TRUE(open()->setIntegerForKey("coins", 1));
    EXPECT_EXIT(
        {
            SqliteSettingsStore store(dbPath());
            SettingsReadBatch reads(store);
            EXPECT_EQ(store.getIntegerForKey("coins", 0), 1);
            EXPECT_TRUE(store.setIntegerForKey("coins", 2));
            EXPECT_EQ(store.getIntegerForKey("coins", 0), 2);
            raise(SIGKILL);
        },
        ::testing::KilledBySignal(SIGKILL), "");
    EXPECT_EQ(open()->getIntegerForKey("coins", 0), 2);
}
#endif

// Once the outermost batch ends, the connection holds no read lock: it sees
// what another connection wrote meanwhile, and that one's flush reaches the
// database file.
TEST_F(SqliteStore, ABatchOfReadsLetsGoOfTheDatabaseWhenItEnds) {
    auto store = open();
    auto other = open();
    ASSERT_TRUE(other->setIntegerForKey("energy", 10));
    {
        SettingsReadBatch reads(*store);
        EXPECT_EQ(store->getIntegerForKey("energy", 0), 10);
        {
            SettingsReadBatch inner(*store);
            EXPECT_EQ(store->getIntegerForKey("energy", 0), 10);
        }
        // The inner batch has ended but the outer one still reads. With a write-ahead log a reader
        // does not block the writer, so this set must succeed.
        ASSERT_TRUE(other->setIntegerForKey("energy", 11));
    }
    // A read view left over from the batch would still show 10 here.
    EXPECT_EQ(store->getIntegerForKey("energy", 0), 11);
    {
        SettingsReadBatch reads(*store);
        EXPECT_EQ(store->getIntegerForKey("energy", 0), 11);
    }
    ASSERT_TRUE(other->setIntegerForKey("energy", 12));
    // Moving the log into the main file cannot go past what an open reader still needs. If the
    // finished batches had kept a read lock, the 12 would stay in the log and be absent from the
    // copy.
    other->flush();
    const std::string copy = dir_.file("copy.sqlite");
    // Only the main file is copied, without its log, and while both stores are open, so no
    // clean-up on closing can have helped.
    fs::copy_file(dbPath(), copy);
    EXPECT_EQ(SqliteSettingsStore(copy).getIntegerForKey("energy", 0), 12);
}

TEST_F(SqliteStore, FlushPutsTheValuesIntoTheDatabaseFileItself) {
    // After a flush the main file alone (without its write-ahead log) holds
    // the data: that is what reaches the disk with the full sync.
    auto store = open();
    EXPECT_TRUE(store->setIntegerForKey("energy", 61));
    {
        SettingsTransaction tx(*store);
        EXPECT_TRUE(store->setBoolForKey("status_locationLumivle3", true));
        // Called while the transaction is open, so the flush has to wait. The copy below contains
        // the flag only if the commit then carries the flush out.
        store->flush();
        ASSERT_TRUE(tx.commit());
    }
    const std::string copy = dir_.file("copy.sqlite");
    // The store is still open here. SQLite also empties its log when the last connection closes,
    // so copying after a close would prove nothing about flush.
    fs::copy_file(dbPath(), copy);
    SqliteSettingsStore fromMainFileOnly(copy);
    EXPECT_EQ(fromMainFileOnly.getIntegerForKey("energy", 0), 61);
    EXPECT_TRUE(fromMainFileOnly.getBoolForKey("status_locationLumivle3", false));
}

TEST_F(SqliteStore, UnusableDatabaseIsMovedAsideAndTheGameStartsFresh) {
    struct Case {
        const char* name;
        // A plain function pointer is enough, since the lambdas below capture nothing. Each one
        // must leave a damaged file at the given path and no open store.
        void (*damage)(const std::string& path);
    };
    const Case cases[] = {
        {"stray bytes",
         [](const std::string& path) {
             fs::copy_file(std::string(LUMIVALE_FIXTURES) + "/platform/not_a_database.sqlite", path);
         }},
        {"overwritten page",
         [](const std::string& path) {
             {
                 // The inner scope closes the store before the bytes are edited, so that its
                 // content is in the main file and not in a log beside it.
                 SqliteSettingsStore store(path);
                 // 400 rows make the file larger than the 12,288 bytes that the overwriting below
                 // needs; the assertion guards that bound.
                 for (int i = 0; i < 400; ++i) store.setIntegerForKey("key_number_" + std::to_string(i), i);
             }
             std::string bytes = platform_test::readAll(path);
             ASSERT_GT(bytes.size(), 3 * 4096u);
             // Overwrites bytes 4096 to 12287 and leaves the start of the file alone. The SQLite
             // header stays valid, so this damage cannot be recognised from the header, unlike a
             // file that is no database at all.
             for (size_t i = 4096; i < 3 * 4096; ++i) bytes[i] = static_cast<char>(0xA5 ^ (i * 31));
             platform_test::writeAll(path, bytes);
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A directory for each case, so that the file moved aside in one is not there in the next.
        TempDir dir;
        const std::string path = dir.file("settings.sqlite");
        c.damage(path);
        // Read before the store opens the path, since opening moves this file away and puts a new
        // one in its place.
        const std::string damaged = platform_test::readAll(path);

        LogCapture log;
        auto store = std::make_unique<SqliteSettingsStore>(path);
        ASSERT_TRUE(store->isPersistent());
        const std::string aside = store->movedAsidePath();
        ASSERT_FALSE(aside.empty());
        EXPECT_EQ(platform_test::readAll(aside), damaged);  // kept as it was
        EXPECT_NE(log.find(LogLevel::Error, {path, aside}), nullptr);

        // In the second case this key was stored as 5. The default shows that the replacement
        // starts empty and takes over no rows from the damaged file.
        EXPECT_EQ(store->getIntegerForKey("key_number_5", -1), -1);
        EXPECT_TRUE(store->setIntegerForKey("coins", 77));
        store.reset();
        SqliteSettingsStore again(path);
        // The replacement is an ordinary database: the next opening keeps it and finds the new
        // value in it.
        EXPECT_TRUE(again.movedAsidePath().empty());
        EXPECT_EQ(again.getIntegerForKey("coins", 0), 77);
    }
}

TEST_F(SqliteStore, SecondDamagedFileDoesNotOverwriteTheFirstOneMovedAside) {
    const std::string path = dir_.file("settings.sqlite");
    const std::string junk = std::string(LUMIVALE_FIXTURES) + "/platform/not_a_database.sqlite";
    fs::copy_file(junk, path);
    // The store is a temporary and closes at the end of the statement, so the path is free to be
    // removed and damaged again.
    const std::string first = SqliteSettingsStore(path).movedAsidePath();
    // The first store left a fresh database here, and copy_file without options fails when its
    // target exists.
    fs::remove(path);
    fs::copy_file(junk, path);
    const std::string second = SqliteSettingsStore(path).movedAsidePath();
    ASSERT_FALSE(first.empty());
    ASSERT_FALSE(second.empty());
    EXPECT_NE(first, second);
    EXPECT_TRUE(fs::exists(first));
    EXPECT_TRUE(fs::exists(second));
}

TEST_F(SqliteStore, LocationThatCannotHoldAFileFallsBackToMemoryWithoutCrashing) {
    // A regular file stands where a folder is needed. That fails for every user, whereas a folder
    // without write permission would still let root through.
    const std::string blocker = dir_.file("plain-file");
    platform_test::writeAll(blocker, "x");
    LogCapture log;
    SqliteSettingsStore store(blocker + "/lumivale/settings.sqlite");
    EXPECT_FALSE(store.isPersistent());
    EXPECT_NE(log.find(LogLevel::Error, {blocker + "/lumivale/settings.sqlite"}), nullptr);
    EXPECT_TRUE(store.setIntegerForKey("coins", 5));
    EXPECT_EQ(store.getIntegerForKey("coins", 0), 5);
    // Transactions have to work in memory too, so that callers need not ask isPersistent first.
    SettingsTransaction tx(store);
    EXPECT_TRUE(store.setIntegerForKey("coins", 6));
    EXPECT_TRUE(tx.commit());
    EXPECT_EQ(store.getIntegerForKey("coins", 0), 6);
}

TEST_F(SqliteStore, WrittenHookRunsOncePerDurableChangeWithTheChangeInTheFiles) {
    auto store = open();
    // What a copy of the files, taken when the hook runs, holds: what a host
    // copying them to lasting storage at that moment keeps.
    std::vector<int> copied;
    int copies = 0;
    // The hook copies the files and opens the copy as a store of its own, so each number in copied
    // is what a restart from that moment would find. The counter gives every copy a new folder and
    // also tells how often the hook ran.
    store->setWrittenHook([&] {
        const fs::path snapshot = dir_.path() / ("copy" + std::to_string(copies++));
        fs::create_directories(snapshot);
        const fs::path db(dbPath());
        // A committed change may still be only in the log, so the log is copied too when there is
        // one. It keeps its name next to the database because SQLite looks for it there.
        for (const char* suffix : {"", "-wal"}) {
            const fs::path from = db.string() + suffix;
            if (fs::exists(from)) fs::copy_file(from, snapshot / (db.filename().string() + suffix));
        }
        SqliteSettingsStore copy((snapshot / db.filename()).string());
        copied.push_back(copy.getIntegerForKey("coins", -1));
    });

    EXPECT_TRUE(store->setIntegerForKey("coins", 1));
    EXPECT_EQ(copied, std::vector<int>{1});
    {
        SettingsTransaction outer(*store);
        EXPECT_TRUE(store->setIntegerForKey("coins", 2));
        {
            SettingsTransaction inner(*store);
            EXPECT_TRUE(store->setIntegerForKey("stars", 1));
            EXPECT_TRUE(inner.commit());
        }
        EXPECT_EQ(copies, 1) << "nothing is durable before the outermost commit";
        EXPECT_TRUE(outer.commit());
    }
    // Two sets on two levels add one entry: the hook runs for the outermost commit, not for each
    // set or level.
    EXPECT_EQ(copied, (std::vector<int>{1, 2}));
    {
        SettingsTransaction discarded(*store);
        EXPECT_TRUE(store->setIntegerForKey("coins", 3));
    }
    EXPECT_EQ(copies, 2) << "a rolled-back change is not written";
    store->flush();
    // A flush runs the hook even without a new set, so the unchanged 2 is recorded a second time.
    EXPECT_EQ(copied, (std::vector<int>{1, 2, 2}));

    // A store that keeps nothing has nothing to copy.
    const std::string blocker = dir_.file("plain-file");
    platform_test::writeAll(blocker, "x");
    LogCapture log;
    SqliteSettingsStore memory(blocker + "/settings.sqlite");
    int memoryCalls = 0;
    memory.setWrittenHook([&] { ++memoryCalls; });
    EXPECT_TRUE(memory.setIntegerForKey("coins", 5));
    memory.flush();
    EXPECT_EQ(memoryCalls, 0);
}

TEST_F(SqliteStore, FailedWriteReturnsFalseLogsAndKeepsTheEarlierValue) {
    LUMIVALE_SKIP_WITHOUT_PROCESSES();  // a file size limit
    auto store = open();
    ASSERT_TRUE(store->setIntegerForKey("coins", 10));
    ASSERT_TRUE(store->setIntegerForKey("pointer", 1));

    // No file of this process may grow any more: every write that extends
    // the log fails as on a full disk.
    rlimit original{};
    ASSERT_EQ(getrlimit(RLIMIT_FSIZE, &original), 0);
    // By default this signal ends the process when a write passes the limit. Ignored, it lets the
    // write fail with an error that the store can report.
    signal(SIGXFSZ, SIG_IGN);
    // The limit is the log's present size. Rewriting bytes it already has would still work, but a
    // commit that appends to it cannot.
    const auto walSize = fs::file_size(dbPath() + "-wal");
    rlimit capped = original;
    // Only the soft limit is lowered. The hard one stays, so the process may raise the limit again
    // without special rights.
    capped.rlim_cur = walSize;
    ASSERT_EQ(setrlimit(RLIMIT_FSIZE, &capped), 0);

    LogCapture log;
    EXPECT_FALSE(store->setIntegerForKey("coins", 20));
    // The log entry has to name both the key and the database file.
    EXPECT_NE(log.find(LogLevel::Error, {"coins", dbPath()}), nullptr);
    EXPECT_EQ(store->getIntegerForKey("coins", 0), 10);

    // A transaction whose commit cannot be written keeps none of its sets.
    {
        SettingsTransaction tx(*store);
        // Sets inside a transaction still succeed, because the changed pages wait in memory. The
        // full disk shows only when the commit has to write them.
        EXPECT_TRUE(store->setIntegerForKey("coins", 0));
        EXPECT_TRUE(store->setIntegerForKey("pointer", 2));
        EXPECT_FALSE(tx.commit());
    }
    EXPECT_EQ(store->getIntegerForKey("coins", 0), 10);
    EXPECT_EQ(store->getIntegerForKey("pointer", 0), 1);

    // The limit holds for the whole process, so it is lifted before the store is expected to write
    // again.
    ASSERT_EQ(setrlimit(RLIMIT_FSIZE, &original), 0);
    // The same connection must recover without being reopened; the failed commit may not leave a
    // transaction or a lock behind.
    EXPECT_TRUE(store->setIntegerForKey("coins", 30));
    store.reset();
    store = open();
    EXPECT_EQ(store->getIntegerForKey("coins", 0), 30);
    EXPECT_EQ(store->getIntegerForKey("pointer", 0), 1);
    EXPECT_TRUE(store->checkIntegrity());
}

// Needs no fixture, since the path is worked out from the folder name alone. The file name has to
// stay the same between runs, or a store opened on this path would not find the values saved
// earlier.
TEST(SqliteStoreLocation, TheDatabaseFileLivesInsideItsFolder) {
    EXPECT_EQ(SqliteSettingsStore::databasePathIn("/var/data/lumivale"), "/var/data/lumivale/settings.sqlite");
}
