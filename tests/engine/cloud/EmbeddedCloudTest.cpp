#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>

#include "CloudTestSupport.h"
#include "engine/core/Coroutine.h"
#include "engine/core/GameObject.h"
#include "engine/platform/AppPaths.h"
#include "engine/platform/Application.h"

using namespace cloud_test;
using engine::Task;
using engine::Void;

namespace {

class EmbeddedCloudTest : public CloudTest {};

TEST_F(EmbeddedCloudTest, TheSeedFillsMailAndAppConfigOnFirstStartOnly) {
    DocumentSnapshot welcome = Ok(db_->Get("mails", "welcome"));
    ASSERT_TRUE(welcome.Exists());
    EXPECT_EQ(welcome.GetString("type"), "reward");
    EXPECT_TRUE(welcome.GetTimestamp("createdAt").has_value());
    EXPECT_EQ(Ok(db_->Get("app_config", "versions")).GetString("latest_android"), "1.0.0");
    EXPECT_TRUE(Ok(db_->Get("app_config", "blocked_uids")).GetStringArray("uids").has_value());

    Ok(admin_->Delete("mails", "welcome"));
    Restart();
    EXPECT_FALSE(Ok(db_->Get("mails", "welcome")).Exists());
}

TEST_F(EmbeddedCloudTest, InitializationAnswersWhetherTheServicesAreThere) {
    EXPECT_TRUE(Ok(CloudServices::InitializeAsync()));
    CloudServices::Install(nullptr, nullptr);
    EXPECT_FALSE(Ok(CloudServices::InitializeAsync()));
    // Without installed services the default embedded cloud opens in the app data folder.
    CloudServices::Shutdown();
    engine::AppPaths::SetDataDir(dir_ / "appdata");
    EXPECT_TRUE(Ok(CloudServices::InitializeAsync()));
    EXPECT_TRUE(fs::exists(dir_ / "appdata" / "cloud.sqlite3"));
    ASSERT_NE(CloudServices::Embedded(), nullptr);
    // The shipped seed gives a welcome mail and the running version out of the box.
    auto shipped = CloudServices::Database();
    DocumentSnapshot welcome = Ok(shipped->Get("mails", "welcome"));
    EXPECT_EQ(welcome.GetString("type"), "reward");
    EXPECT_TRUE(welcome.GetBool("active").value_or(false));
    EXPECT_EQ(Ok(shipped->Get("app_config", "versions")).GetString("latest_android"), engine::Application::version());
    shipped.reset();
    CloudServices::Shutdown();
    engine::AppPaths::ResetDataDir();
}

TEST_F(EmbeddedCloudTest, ContinuationsRunOnTheMainThreadDuringAFrame) {
    cloud_->SetHang(true);  // pending while the continuation is attached
    Task<DocumentSnapshot> t = db_->Get("mails", "welcome");
    bool ran = false, onMain = false;
    t.ContinueWith([&](const Task<DocumentSnapshot>& done) {
        ran = done.IsCompletedSuccessfully();
        onMain = engine::MainThreadDispatcher::IsMainThread();
    });
    cloud_->SetHang(false);
    cloud_->WaitIdle();
    EXPECT_TRUE(t.IsCompleted());
    EXPECT_FALSE(ran);  // answered by the worker, not yet run
    engine::World::Step(1.0 / 60.0);
    EXPECT_TRUE(ran);
    EXPECT_TRUE(onMain);
}

TEST_F(EmbeddedCloudTest, AFailedOrUnreachableServiceAnswersWithNetworkErrors) {
    cloud_->FailNextCalls(2);
    auto a = db_->Get("mails", "welcome");
    auto b = auth_->SignInAnonymously();
    auto c = db_->Get("mails", "welcome");
    ASSERT_TRUE(Await(a) && Await(b) && Await(c));
    EXPECT_EQ(a.ErrorCode(), static_cast<int>(DatabaseError::Unavailable));
    EXPECT_EQ(b.ErrorCode(), static_cast<int>(AuthError::NetworkRequestFailed));
    EXPECT_NE(b.Error().find("network"), std::string::npos);
    EXPECT_TRUE(c.IsCompletedSuccessfully());
    EXPECT_FALSE(auth_->CurrentUser().has_value());

    cloud_->SetUnavailable(true);
    for (int i = 0; i < 3; ++i) {
        auto t = db_->Get("mails", "welcome");
        ASSERT_TRUE(Await(t));
        EXPECT_EQ(t.ErrorCode(), static_cast<int>(DatabaseError::Unavailable));
    }
    cloud_->SetUnavailable(false);
    EXPECT_TRUE(Ok(db_->Get("mails", "welcome")).Exists());
}

// Waits for a task with a timeout the way the game does, in a routine on the game clock.
class Waiter : public engine::Component {
public:
    Task<Void> task;
    double timeout = 5.0;
    bool finished = false;
    bool inTime = false;
    engine::Routine Run() {
        inTime = co_await engine::WaitForTask<Void>(task, timeout);
        finished = true;
    }
};

TEST_F(EmbeddedCloudTest, ATimedOutCallKeepsRunningAndLandsLate) {
    CloudUser me = SignInNew();
    cloud_->SetHang(true);
    auto* waiter = engine::GameObject::Create("Waiter")->AddComponent<Waiter>();
    waiter->task = db_->Set("users", me.uid, {{"Coin", 7}});
    waiter->StartCoroutine(waiter->Run());
    engine::World::StepSeconds(6.0);
    EXPECT_TRUE(waiter->finished);
    EXPECT_FALSE(waiter->inTime);
    EXPECT_FALSE(waiter->task.IsCompleted());
    EXPECT_EQ(cloud_->PendingCalls(), 1);

    cloud_->SetHang(false);
    ASSERT_TRUE(Await(waiter->task));
    EXPECT_TRUE(waiter->task.IsCompletedSuccessfully());
    EXPECT_EQ(Ok(db_->Get("users", me.uid)).GetInteger("Coin"), 7);
}

TEST_F(EmbeddedCloudTest, LatencyDelaysAnswersWithoutLosingThem) {
    cloud_->SetLatency(std::chrono::milliseconds(30));
    const auto start = std::chrono::steady_clock::now();
    auto t = db_->Get("mails", "welcome");
    ASSERT_TRUE(Await(t));
    EXPECT_GE(std::chrono::steady_clock::now() - start, std::chrono::milliseconds(30));
    EXPECT_TRUE(t.IsCompletedSuccessfully());
}

TEST_F(EmbeddedCloudTest, ShuttingDownAnswersParkedCallsAsCancelled) {
    cloud_->SetHang(true);
    auto t = db_->Get("mails", "welcome");
    CloudServices::Shutdown();
    cloud_.reset();
    db_.reset();
    admin_.reset();
    auth_.reset();
    ASSERT_TRUE(t.IsCompleted());
    EXPECT_EQ(t.ErrorCode(), static_cast<int>(DatabaseError::Cancelled));
}

TEST_F(EmbeddedCloudTest, DroppingEveryHandleDuringACallClosesTheCloudSafely) {
    cloud_->SetLatency(std::chrono::milliseconds(20));
    auto signIn = auth_->SignInAnonymously();
    auto read = db_->Get("mails", "welcome");
    CloudServices::Shutdown();
    cloud_.reset();
    db_.reset();
    admin_.reset();
    auth_.reset();
    ASSERT_TRUE(signIn.IsCompleted());
    ASSERT_TRUE(read.IsCompleted());
    EXPECT_TRUE(read.IsFaulted() || read.IsCompletedSuccessfully());
}

TEST_F(EmbeddedCloudTest, AnUnreadableDatabaseFileIsMovedAsideWithOneLineInWords) {
    Ok(admin_->Set("things", "a", {{"x", std::string(20000, 'x')}}));
    CloudServices::Shutdown();
    cloud_.reset();
    db_.reset();
    admin_.reset();
    auth_.reset();
    const std::string sound = ReadBytes(dir_ / "cloud.sqlite3");
    ASSERT_GT(sound.size(), 8192u);
    std::string garbage;
    for (int i = 0; i < 4096; ++i) garbage.push_back(static_cast<char>((i * 131 + 7) & 0xff));
    struct Case {
        const char* what;
        std::string bytes;
        std::string wal;    // a side file next to it, when not empty
        const char* words;  // what the log line says; empty: the file is sound and kept
    };
    const std::vector<Case> cases = {
        {"garbage", garbage, "", "(file is not a database)"},
        {"a header and garbage", std::string("SQLite format 3\0", 16) + garbage, "", "(file is not a database)"},
        {"a database cut short", sound.substr(0, sound.size() / 2), "", "(database disk image is malformed)"},
        {"only the first page of a database", sound.substr(0, 4096), "", "(database disk image is malformed)"},
        {"an empty file", "", "", ""},
        {"an empty file with a garbage journal", "", garbage, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        CloudServices::Shutdown();
        cloud_.reset();
        db_.reset();
        admin_.reset();
        auth_.reset();
        for (const auto& entry : fs::directory_iterator(dir_)) fs::remove(entry.path());
        {
            std::ofstream out(dir_ / "cloud.sqlite3", std::ios::binary);
            out << c.bytes;
        }
        if (!c.wal.empty()) {
            std::ofstream out(dir_ / "cloud.sqlite3-wal", std::ios::binary);
            out << c.wal;
        }
        engine::LogCapture log;
        Restart();
        EXPECT_EQ(fs::exists(dir_ / "cloud.sqlite3.corrupt"), *c.words != 0);
        if (*c.words) {
            ASSERT_EQ(log.Count(engine::LogLevel::Error), 1);
            const std::string line = log.Entries().back().message;
            EXPECT_EQ(line.find("not an error"), std::string::npos) << line;
            EXPECT_NE(line.find(c.words), std::string::npos) << line;
        } else {
            EXPECT_EQ(log.Count(engine::LogLevel::Error), 0);
        }
        EXPECT_TRUE(Ok(db_->Get("mails", "welcome")).Exists());  // seeded again
        EXPECT_EQ(SignInNew().uid.size(), 28u);
    }
}

// A damaged file that another process still has open is not moved aside under it: the open
// fails in words and the files stay as they are.
TEST_F(EmbeddedCloudTest, ADamagedFileInUseElsewhereIsLeftAsItIs) {
    CloudServices::Shutdown();
    cloud_.reset();
    db_.reset();
    admin_.reset();
    auth_.reset();
    for (const auto& entry : fs::directory_iterator(dir_)) fs::remove(entry.path());
    const std::string garbage(8192, '\x5a');
    std::ofstream(dir_ / "cloud.sqlite3", std::ios::binary) << garbage;
    // What another process's open store holds.
    const int other = ::open((dir_ / "cloud.sqlite3.lock").c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0600);
    ASSERT_GE(other, 0);
    ASSERT_EQ(::flock(other, LOCK_SH), 0);
    engine::LogCapture log;
    EXPECT_EQ(EmbeddedCloud::Open(Options()), nullptr);
    ASSERT_EQ(log.Count(engine::LogLevel::Error), 1);
    EXPECT_NE(log.Entries().back().message.find("another process has it open; it was left as it is"), std::string::npos)
        << log.Entries().back().message;
    EXPECT_FALSE(fs::exists(dir_ / "cloud.sqlite3.corrupt"));
    EXPECT_EQ(ReadBytes(dir_ / "cloud.sqlite3"), garbage);

    // Once nobody else holds it, the damaged file is moved aside and a new one started.
    ::close(other);
    Restart();
    EXPECT_TRUE(fs::exists(dir_ / "cloud.sqlite3.corrupt"));
    EXPECT_TRUE(Ok(db_->Get("mails", "welcome")).Exists());
}

TEST_F(EmbeddedCloudTest, ADamagedStoredDocumentFailsItsReadUntilItIsWrittenWhole) {
    Ok(admin_->Set("things", "hurt", {{"k", "DAMAGE-MARKER-0123456789"}, {"score", 1}}));
    Ok(admin_->Set("things", "fine", {{"score", 2}}));
    CloudServices::Shutdown();
    cloud_.reset();
    db_.reset();
    admin_.reset();
    auth_.reset();
    // Break the stored text of one document in place; the file itself stays a sound database.
    const fs::path file = dir_ / "cloud.sqlite3";
    std::string bytes = ReadBytes(file);
    const std::string stored = R"([["k",["s","DAMAGE-MARKER)";
    const size_t at = bytes.find(stored);
    ASSERT_NE(at, std::string::npos);
    bytes.replace(at, 2, "x{");
    {
        std::ofstream out(file, std::ios::binary | std::ios::trunc);
        out << bytes;
    }
    Restart();
    const int dataLoss = static_cast<int>(DatabaseError::DataLoss);
    engine::LogCapture log;
    Task<DocumentSnapshot> hurt = admin_->Get("things", "hurt");
    ASSERT_TRUE(Await(hurt));
    EXPECT_EQ(hurt.ErrorCode(), dataLoss) << hurt.Error();
    EXPECT_EQ(log.Count(engine::LogLevel::Warning), 1);
    EXPECT_EQ(Ok(admin_->Get("things", "fine")).GetInteger("score"), 2);
    EXPECT_EQ(Ok(admin_->Query("things", "score", QueryDirection::Descending, 0)).size(), 1u);
    // Writes that build on the stored fields cannot; a whole write repairs the document.
    Task<engine::Void> update = admin_->Update("things", "hurt", {{"score", 3}});
    ASSERT_TRUE(Await(update));
    EXPECT_EQ(update.ErrorCode(), dataLoss);
    Ok(admin_->Set("things", "hurt", {{"score", 4}}));
    EXPECT_EQ(Ok(admin_->Get("things", "hurt")).GetInteger("score"), 4);
}

// A query that names its fields reads only those from the stored text: a document whose other
// fields cannot be read back still answers with the named ones (the ranking reads only its
// fields of other players' documents, whatever else they hold).
TEST_F(EmbeddedCloudTest, AProjectedQueryReadsOnlyTheNamedFieldsOfTheStoredText) {
    Ok(admin_->Set("things", "hurt", {{"k", "DAMAGE-MARKER-0123456789"}, {"score", 1}}));
    Ok(admin_->Set("things", "fine", {{"k", "fine"}, {"score", 2}}));
    CloudServices::Shutdown();
    cloud_.reset();
    db_.reset();
    admin_.reset();
    auth_.reset();
    // An unknown kind tag on one field's value, in place: the text stays well-formed JSON.
    const fs::path file = dir_ / "cloud.sqlite3";
    std::string bytes = ReadBytes(file);
    const std::string stored = R"(["s","DAMAGE-MARKER)";
    const size_t at = bytes.find(stored);
    ASSERT_NE(at, std::string::npos);
    bytes[at + 2] = 'q';
    {
        std::ofstream out(file, std::ios::binary | std::ios::trunc);
        out << bytes;
    }
    Restart();
    engine::LogCapture log;
    EXPECT_EQ(Ok(admin_->Query("things", "score", QueryDirection::Descending, 0)).size(), 1u);
    auto scores = Ok(admin_->QuerySelect("things", "score", QueryDirection::Descending, 0, {"score"}));
    ASSERT_EQ(scores.size(), 2u);
    EXPECT_EQ(scores[1].Id(), "hurt");
    EXPECT_TRUE(scores[1].Fields() == (FieldMap{{"score", 1}}));
    // Naming the unreadable field leaves the document out, as a whole read does.
    auto withK = Ok(admin_->QuerySelect("things", "score", QueryDirection::Descending, 0, {"k", "score"}));
    ASSERT_EQ(withK.size(), 1u);
    EXPECT_EQ(withK[0].Id(), "fine");
}

TEST_F(EmbeddedCloudTest, ABrokenSeedLeavesTheCloudWorking) {
    CloudServices::Shutdown();
    cloud_.reset();
    db_.reset();
    admin_.reset();
    auth_.reset();
    fs::remove_all(dir_);
    fs::create_directories(dir_);
    EmbeddedCloudOptions o = Options();
    o.seedJson = "{ not json";
    engine::LogCapture log;
    cloud_ = EmbeddedCloud::Open(o);
    ASSERT_NE(cloud_, nullptr);
    EXPECT_EQ(log.Count(engine::LogLevel::Error), 1);
    db_ = cloud_->Database();
    EXPECT_FALSE(Ok(db_->Get("mails", "welcome")).Exists());
}

// The cloud file holds every account's e-mail address and password hash: it and its WAL files
// are readable by their owner only, whatever the umask, also when an older run left them open
// to everyone.
TEST_F(EmbeddedCloudTest, TheDatabaseAndItsJournalFilesAreOwnerOnly) {
    const mode_t previous = ::umask(022);
    auto modes = [&] {
        std::vector<std::pair<std::string, unsigned>> found;
        for (const char* name : {"cloud.sqlite3", "cloud.sqlite3-wal", "cloud.sqlite3-shm", "cloud.sqlite3.session"}) {
            struct stat st {};
            if (::stat((dir_ / name).c_str(), &st) == 0) found.emplace_back(name, st.st_mode & 0777);
        }
        return found;
    };
    for (const bool olderFiles : {false, true}) {
        SCOPED_TRACE(olderFiles ? "files left open to everyone" : "new files");
        CloudServices::Shutdown();
        cloud_.reset();
        db_.reset();
        admin_.reset();
        auth_.reset();
        if (!olderFiles) {
            fs::remove_all(dir_);
            fs::create_directories(dir_);
        } else {
            for (const char* name : {"cloud.sqlite3", "cloud.sqlite3-wal", "cloud.sqlite3-shm", "cloud.sqlite3.session"}) {
                if (!fs::exists(dir_ / name)) std::ofstream(dir_ / name).flush();
                fs::permissions(dir_ / name, fs::perms(0644));
            }
        }
        Restart();
        Ok(auth_->CreateUserWithEmailAndPassword(olderFiles ? "older@example.com" : "owner@example.com", "secret1"));
        Ok(admin_->Set("things", "a", {{"x", 1}}));
        const auto found = modes();
        ASSERT_EQ(found.size(), 4u);  // the WAL files are there while the cloud is open
        for (const auto& [name, mode] : found) EXPECT_EQ(mode, 0600u) << name;
    }
    ::umask(previous);
}

// A data folder that cannot hold the file: one error line that names the folder and says the
// game goes on without the cloud; nothing claims a file was moved aside.
TEST_F(EmbeddedCloudTest, AnUnusableFolderIsNamedInOneLineAndNothingIsMovedAside) {
    const fs::path notAFolder = dir_ / "plain-file";
    { std::ofstream(notAFolder) << "x"; }
    EmbeddedCloudOptions o = Options();
    o.folder = notAFolder / "cloud";
    engine::LogCapture log;
    EXPECT_EQ(EmbeddedCloud::Open(o), nullptr);
    ASSERT_EQ(log.Entries().size(), 1u);
    const std::string line = log.Entries().front().message;
    EXPECT_EQ(log.Count(engine::LogLevel::Error), 1);
    EXPECT_NE(line.find(o.folder.string()), std::string::npos) << line;
    EXPECT_NE(line.find("without the cloud"), std::string::npos) << line;
    EXPECT_EQ(line.find("moved aside"), std::string::npos) << line;
    EXPECT_EQ(line.find("network"), std::string::npos) << line;
    EXPECT_EQ(ReadBytes(notAFolder), "x");

    // As the default services: none, and the defaults say why.
    CloudServices::Shutdown();
    engine::AppPaths::SetDataDir(o.folder);
    EXPECT_FALSE(Ok(CloudServices::InitializeAsync()));
    EXPECT_TRUE(CloudServices::EmbeddedOpenFailed());
    EXPECT_EQ(CloudServices::Auth(), nullptr);
    CloudServices::UseEmbedded(cloud_);
    EXPECT_FALSE(CloudServices::EmbeddedOpenFailed());
    engine::AppPaths::ResetDataDir();
}

}  // namespace
