// Alone in its executable: the preferences helper must meet the damaged file at its first use.
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>

#include "JvmTest.h"
#include "app/Preferences.h"
#include "support/TemporaryDirectory.h"

namespace fs = std::filesystem;

namespace {

using JavaStoreTest = JvmTest;

// Jvm.cpp sets the same property with -D when the VM starts and FreshStore changes it later, so
// the two spellings must agree.
constexpr const char* PREFERENCES_DIRECTORY_PROPERTY = "korvalo.preferences.dir";

// Reads in binary so that bytes compare exactly; a file that cannot be opened comes back as an
// empty string.
std::string readFile(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

TEST_F(JavaStoreTest, AnUnreadableFileIsKeptAsideAndTheGameStartsWithDefaults) {
    const fs::path directory = Jvm::preferencesDirectory();
    const fs::path file = directory / "preferences.properties";
    const std::string damaged = "Coins=i\\:12\nName=s\\:\\uZZZZ\n";
    // The temporary stream is flushed and closed at the end of this statement, so the whole text
    // is on disk before the store is first used.
    std::ofstream(file, std::ios::binary) << damaged;

    Preferences& preferences = *Preferences::sharedPreferences();
    EXPECT_EQ(preferences.getIntForKey("Coins", -1), -1);
    preferences.setIntForKey("Coins", 5);
    EXPECT_EQ(preferences.getIntForKey("Coins", -1), 5);

    std::vector<std::string> names;
    for (const auto& entry : fs::directory_iterator(directory))
        names.push_back(entry.path().filename().string());
    // Fatal on a mismatch, because both names are indexed next. Directory order is unspecified, so
    // the kept file may be either of them.
    ASSERT_EQ(names.size(), 2u) << "expected the new file and the kept one, nothing left over";
    const fs::path kept = directory / (names[0] == "preferences.properties" ? names[1] : names[0]);
    EXPECT_TRUE(kept.filename().string().starts_with("preferences.properties.damaged-")) << kept;
    EXPECT_EQ(readFile(kept), damaged);
    EXPECT_NE(readFile(file).find("Coins=i\\:5"), std::string::npos);
}

// A JNI result, failing the test where the call threw.
template <typename T>
T checked(T result) {
    JNIEnv* env = Jvm::env();
    if (env->ExceptionCheck()) {
        // ExceptionDescribe also clears the exception, so later JNI calls do not run with one
        // pending. The failure is not fatal: the caller goes on with whatever the call returned.
        env->ExceptionDescribe();
        ADD_FAILURE() << "a Java call threw";
    }
    return result;
}

// The store's class loaded afresh from the host's jar, as at the next start of the game, keeping
// its files in a directory of the test's own.
class FreshStore {
  public:
    // Sets the directory property before the class is loaded, then goes from the jar's path to a
    // File, a URI, a URL and a class loader over that one URL.
    explicit FreshStore(const fs::path& directory) {
        JNIEnv* env = Jvm::env();
        m_previousDirectory = setDirectory(directory.string());
        jclass fileType = env->FindClass("java/io/File");
        jobject jar =
            checked(env->NewObject(fileType, env->GetMethodID(fileType, "<init>", "(Ljava/lang/String;)V"),
                                   Jvm::string(KORVALO_TEST_CLASS_PATH)));
        jobject uri =
            checked(env->CallObjectMethod(jar, env->GetMethodID(fileType, "toURI", "()Ljava/net/URI;")));
        jobject url = checked(env->CallObjectMethod(
            uri, env->GetMethodID(env->GetObjectClass(uri), "toURL", "()Ljava/net/URL;")));
        jobjectArray urls = checked(env->NewObjectArray(1, env->GetObjectClass(url), url));
        jclass loaderType = env->FindClass("java/net/URLClassLoader");
        // The null parent matters: a URLClassLoader asks its parent first, and the application's
        // loader would hand back the class it already holds, with its static state. With none, the
        // class is defined anew from the jar.
        jobject loader = checked(env->NewObject(
            loaderType, env->GetMethodID(loaderType, "<init>", "([Ljava/net/URL;Ljava/lang/ClassLoader;)V"),
            urls, nullptr));
        // loadClass takes the name with dots, where FindClass wants slashes. It does not run
        // static initialisers; the first GetStaticMethodID on the class does.
        m_type = static_cast<jclass>(checked(env->CallObjectMethod(
            loader, env->GetMethodID(loaderType, "loadClass", "(Ljava/lang/String;)Ljava/lang/Class;"),
            Jvm::string("com.tessel.game.korvalo.PreferencesHelper"))));
    }
    // Puts back the directory found at construction, so stores that overlap must end in the
    // reverse order of their creation.
    ~FreshStore() { setDirectory(m_previousDirectory); }

    // Calls through m_type and not through Jvm::callInt, whose FindClass would reach the
    // application loader's copy of the class.
    int getInt(const char* key, int defaultValue) {
        JNIEnv* env = Jvm::env();
        return checked(env->CallStaticIntMethod(
            m_type, env->GetStaticMethodID(m_type, "getIntForKey", "(Ljava/lang/String;I)I"),
            Jvm::string(key), defaultValue));
    }
    void setInt(const char* key, int value) {
        JNIEnv* env = Jvm::env();
        env->CallStaticVoidMethod(m_type,
                                  env->GetStaticMethodID(m_type, "setIntForKey", "(Ljava/lang/String;I)V"),
                                  Jvm::string(key), value);
        // A void call has no result to pass on; the 0 is there just to run the exception check.
        checked(0);
    }
    // Passes three parallel arrays of one element, with the value as decimal text: "Gems" and 3
    // become {"Gems"}, {"int"} and {"3"}.
    void setIntInBatch(const char* key, int value) {
        JNIEnv* env = Jvm::env();
        jclass stringType = env->FindClass("java/lang/String");
        auto one = [&](const std::string& text) {
            return checked(env->NewObjectArray(1, stringType, Jvm::string(text.c_str())));
        };
        jobjectArray keys = one(key);
        jobjectArray types = one("int");
        jobjectArray texts = one(std::to_string(value));
        env->CallStaticVoidMethod(
            m_type,
            env->GetStaticMethodID(m_type, "setValuesForKeys",
                                   "([Ljava/lang/String;[Ljava/lang/String;[Ljava/lang/String;)V"),
            keys, types, texts);
        checked(0);
    }

  private:
    // System.setProperty returns the value it replaces, so one call both sets the directory and
    // tells which to restore. It returns null where none was set, which must not reach
    // GetStringUTFChars.
    static std::string setDirectory(const std::string& directory) {
        JNIEnv* env = Jvm::env();
        jclass system = env->FindClass("java/lang/System");
        auto previous = static_cast<jstring>(checked(env->CallStaticObjectMethod(
            system,
            env->GetStaticMethodID(system, "setProperty",
                                   "(Ljava/lang/String;Ljava/lang/String;)Ljava/lang/String;"),
            Jvm::string(PREFERENCES_DIRECTORY_PROPERTY), Jvm::string(directory.c_str()))));
        const char* chars = previous ? env->GetStringUTFChars(previous, nullptr) : nullptr;
        // Copied before the release below, after which chars is no longer valid.
        std::string text = chars ? chars : "";
        if (chars) env->ReleaseStringUTFChars(previous, chars);
        return text;
    }

    // A local reference, valid until JvmTest's TearDown pops the frame, so a store must not
    // outlive its test.
    jclass m_type = nullptr;
    std::string m_previousDirectory;
};

// Every entry under a directory: its name, its kind, a link's target (not followed), a file's bytes.
void listInto(const fs::path& root, const fs::path& directory, std::vector<std::string>& entries) {
    for (const fs::directory_entry& entry : fs::directory_iterator(directory)) {
        const fs::path& path = entry.path();
        // Taken without following links: the looping link would otherwise be an error, and the
        // link into /proc would be read.
        const fs::file_status status = fs::symlink_status(path);
        // Relative to the root, so a nested entry keeps its path, as in
        // "preferences.properties/progress/".
        std::string line = path.lexically_relative(root).string();
        if (fs::is_symlink(status)) {
            entries.push_back(line + " -> " + fs::read_symlink(path).string());
        } else if (fs::is_directory(status)) {
            entries.push_back(line + "/");
            listInto(root, path, entries);
        } else {
            entries.push_back(line + " = " + readFile(path));
        }
    }
}

std::vector<std::string> snapshot(const fs::path& directory) {
    std::vector<std::string> entries;
    listInto(directory, directory, entries);
    // Directory order is unspecified; sorting lets two snapshots of an unchanged tree compare
    // equal.
    std::sort(entries.begin(), entries.end());
    return entries;
}

// One way to make the preferences unreadable: make puts it at the given path, and name labels the
// failures.
struct UnreadableCase {
    const char* name;
    std::function<void(const fs::path& file)> make;
};

// A file that cannot be read may still hold the player's progress: it is left as it is, the game
// plays with its values in memory, and one line says so.
TEST_F(JavaStoreTest, AFileThatCannotBeReadIsLeftAloneAndTheGamePlaysInMemory) {
    // These fail at different steps. A directory cannot be read as a file, /proc/self/mem opens
    // but fails when read at address 0, which is not mapped, and a link to its own name never
    // resolves.
    std::vector<UnreadableCase> cases = {
        {"a directory in its place", [](const fs::path& file) { fs::create_directories(file / "progress"); }},
        {"a stream that fails as it is read",
         [](const fs::path& file) { fs::create_symlink("/proc/self/mem", file); }},
        {"a link that loops", [](const fs::path& file) { fs::create_symlink(file.filename(), file); }},
    };
    // Root reads files whatever their permission bits say, so for root this case would not be
    // unreadable.
    if (geteuid() != 0) {
        cases.push_back({"a file without read permission", [](const fs::path& file) {
                             std::ofstream(file) << "Coins=i\\:50000\n";
                             fs::permissions(file, fs::perms::none);
                         }});
    }
    for (const UnreadableCase& c : cases) {
        TemporaryDirectory directory;
        const fs::path file = directory.path() / "preferences.properties";
        c.make(file);
        // Taken after the case is set up and before the store exists, so a rename, a rewrite or a
        // leftover temporary file shows up as a difference.
        const std::vector<std::string> before = snapshot(directory.path());

        // GoogleTest redirects the descriptor itself, so what Java prints to System.err is caught
        // too. It starts before the store because the message may come as early as its first use.
        testing::internal::CaptureStderr();
        {
            FreshStore store(directory.path());
            EXPECT_EQ(store.getInt("Coins", -1), -1) << c.name;
            store.setInt("Coins", 5);
            // The second write goes through the batch method, so both ways of writing must work
            // from memory.
            store.setIntInBatch("Gems", 3);
            EXPECT_EQ(store.getInt("Coins", -1), 5) << c.name;
            EXPECT_EQ(store.getInt("Gems", -1), 3) << c.name;
        }
        const std::string said = testing::internal::GetCapturedStderr();

        EXPECT_EQ(snapshot(directory.path()), before) << c.name;
        // One newline after a read and two writes: the message must not be repeated at each write.
        EXPECT_EQ(std::count(said.begin(), said.end(), '\n'), 1) << c.name << ": " << said;
        EXPECT_NE(said.find("left as it is"), std::string::npos) << c.name << ": " << said;
        EXPECT_NE(said.find("will not be saved"), std::string::npos) << c.name << ": " << said;
        // The case without read permission is the one that leaves a regular file here. Its
        // permissions are given back before the directory goes; links are not followed.
        if (fs::is_regular_file(fs::symlink_status(file))) fs::permissions(file, fs::perms::owner_all);
    }
}

// Sorted, so "preferences.properties" comes before the longer "preferences.properties.damaged-"
// name that begins with it; the test below indexes on that order.
std::vector<std::string> namesIn(const fs::path& directory) {
    std::vector<std::string> names;
    for (const auto& entry : fs::directory_iterator(directory))
        names.push_back(entry.path().filename().string());
    std::sort(names.begin(), names.end());
    return names;
}

// A value that does not read as its type would be lost to its default at the next write: the file
// is kept aside whole, as a file that does not parse is.
TEST_F(JavaStoreTest, AFileWithAValueThatDoesNotReadAsItsTypeIsKeptAside) {
    // In turn: a trailing space, one more than the largest int 2147483647, an unknown type letter,
    // a boolean and a float that are neither, and no value at all. Where Coins=7 is sound beside a
    // bad value it must still read as -1, since the whole file is set aside.
    const char* const damaged[] = {
        "Coins=i\\:12345 \n",
        "Coins=i\\:2147483648\n",
        "Coins=x\\:12345\n",
        "Coins=i\\:7\nSound=b\\:maybe\n",
        "Coins=i\\:7\nSpeed=f\\:fast\n",
        "Coins=i\n",
    };
    for (const char* content : damaged) {
        TemporaryDirectory directory;
        std::ofstream(directory.path() / "preferences.properties", std::ios::binary) << content;
        testing::internal::CaptureStderr();
        {
            FreshStore store(directory.path());
            EXPECT_EQ(store.getInt("Coins", -1), -1) << content;
            // The write brings a new preferences file into being, which makes two names with the
            // kept one.
            store.setInt("Crystal", 3);
        }
        const std::string said = testing::internal::GetCapturedStderr();

        const std::vector<std::string> names = namesIn(directory.path());
        ASSERT_EQ(names.size(), 2u) << content;
        EXPECT_EQ(names[0], "preferences.properties");
        EXPECT_TRUE(names[1].starts_with("preferences.properties.damaged-")) << names[1];
        EXPECT_EQ(readFile(directory.path() / names[1]), content);
        EXPECT_NE(said.find("kept as"), std::string::npos) << content << ": " << said;
    }
}

// The accepted side of the same rule: a minus sign, TRUE in capitals, a fraction, a text with
// nothing after its type and a plus sign, +3 reading as 3. Nothing is written, so silence and a
// single name show that the file was not set aside.
TEST_F(JavaStoreTest, AFileWhoseEveryValueReadsAsItsTypeIsKept) {
    TemporaryDirectory directory;
    const std::string content = "Coins=i\\:-12345\nSound=b\\:TRUE\nSpeed=f\\:0.5\nName=s\\:\nGems=i\\:+3\n";
    std::ofstream(directory.path() / "preferences.properties", std::ios::binary) << content;
    testing::internal::CaptureStderr();
    {
        FreshStore store(directory.path());
        EXPECT_EQ(store.getInt("Coins", -1), -12345);
        EXPECT_EQ(store.getInt("Gems", -1), 3);
    }
    EXPECT_EQ(testing::internal::GetCapturedStderr(), "");
    EXPECT_EQ(namesIn(directory.path()), std::vector<std::string>{"preferences.properties"});
}

}  // namespace
