// The web page's store: the file store's flush, then a copy to the browser's lasting
// storage; the copy must follow every flush that saved something new, and only those.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "storage/FileStore.h"
#include "storage/SyncedStore.h"
#include "storage/UserDefault.h"

namespace fs = std::filesystem;

namespace {

// Checks when a store wrapped around a file store runs its copy callback. The fixture's callback
// counts its calls and rereads the file from disk, so a test can compare copies with flushes and
// look at the text that was copied. The tests write through the wrapper, make the inner store's
// flush fail, or hand the wrapper to the shared UserDefault.
class SyncedStoreTest : public ::testing::Test {
protected:
    void SetUp() override {
        m_dir = fs::temp_directory_path() / ("synced_store_" + std::to_string(::getpid()));
        fs::remove_all(m_dir);
        m_path = (m_dir / "UserDefault.json").string();
        auto file = std::make_unique<eng::FileStore>(m_path);
        // Taken before the move below: the wrapper then owns the file store, and this plain
        // pointer is valid only while the wrapper lives.
        m_file = file.get();
        m_store = std::make_unique<eng::SyncedStore>(std::move(file), [this] {
            ++m_syncs;
            // The copy is taken from the file as it is on disk at that moment.
            std::ifstream in(m_path);
            std::stringstream text;
            text << in.rdbuf();
            m_copied = text.str();
        });
    }
    void TearDown() override { fs::remove_all(m_dir); }

    fs::path m_dir;
    std::string m_path;
    eng::FileStore* m_file = nullptr;
    std::unique_ptr<eng::SyncedStore> m_store;
    int m_syncs = 0;
    std::string m_copied;
};

TEST_F(SyncedStoreTest, CopiesAfterEveryFlushThatSavedAndNeverOtherwise) {
    EXPECT_TRUE(m_store->flush());
    EXPECT_EQ(m_syncs, 0) << "nothing written yet";

    m_store->set("Completlevel", std::int64_t{1});
    EXPECT_EQ(m_syncs, 0) << "a write alone is not saved";
    EXPECT_TRUE(m_store->flush());
    EXPECT_EQ(m_syncs, 1);
    EXPECT_NE(m_copied.find("\"Completlevel\": 1"), std::string::npos) << m_copied;

    m_store->set("Completlevel", std::int64_t{1});
    EXPECT_TRUE(m_store->flush());
    EXPECT_EQ(m_syncs, 1) << "the same value again changes nothing";

    // Removing an absent key returns false and leaves nothing to save, so the flush after it
    // succeeds without a copy.
    EXPECT_FALSE(m_store->remove("never written"));
    EXPECT_TRUE(m_store->flush());
    EXPECT_EQ(m_syncs, 1);

    EXPECT_TRUE(m_store->remove("Completlevel"));
    EXPECT_TRUE(m_store->flush());
    EXPECT_EQ(m_syncs, 2);
    EXPECT_EQ(m_copied.find("Completlevel"), std::string::npos) << m_copied;
}

TEST_F(SyncedStoreTest, AFailedFlushCopiesNothingAndTheNextOneCatchesUp) {
    bool failing = true;
    // The hook reads failing by reference, so clearing that flag later lets the flush through
    // without installing a new hook.
    m_file->setFlushHook([&](eng::FileStore::FlushStep) { return !failing; });
    m_store->set("MyMultiLanguageID", std::int64_t{4});
    EXPECT_FALSE(m_store->flush());
    EXPECT_EQ(m_syncs, 0);

    failing = false;
    // No set comes before this flush: the value from the failed attempt must still count as
    // unsaved.
    EXPECT_TRUE(m_store->flush());
    EXPECT_EQ(m_syncs, 1);
    EXPECT_NE(m_copied.find("\"MyMultiLanguageID\": 4"), std::string::npos) << m_copied;
}

TEST_F(SyncedStoreTest, TheGameReadsAndWritesThroughIt) {
    eng::UserDefault* defaults = eng::UserDefault::getInstance();
    // Ownership passes to the shared instance, and m_store is null from here on.
    defaults->setStore(std::move(m_store));
    defaults->setFloatForKey("Scale_Ratio", 1.0f);
    defaults->flush();
    defaults->setBoolForKey("Ad_Gravity_Bottom", true);
    defaults->flush();
    EXPECT_EQ(m_syncs, 2) << "each launch write is flushed, and each flush copied";
    EXPECT_TRUE(defaults->getBoolForKey("Ad_Gravity_Bottom"));
    EXPECT_FLOAT_EQ(defaults->getFloatForKey("Scale_Ratio"), 1.0f);
    // The callback holds this fixture's address, so the shared instance must drop the store before
    // the fixture is destroyed.
    defaults->setStore(nullptr);
}

}  // namespace
