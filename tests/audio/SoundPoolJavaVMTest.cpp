#include <dlfcn.h>
#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <stdlib.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "audio/OpenSLSoundPool.h"
#include "fakes/FakeAudioDevice.h"

// The pool reads its assets through a real Java VM, checked by the VM's own JNI checks.

namespace {

// Written with slashes, the form in which JNI looks up classes.
constexpr const char* ASSET_HOST = "org/korvalo/test/AssetHost";

// A process gets one Java VM; it lives until the process ends.
JavaVM* javaVM() {
    // The static is set once, so a failed creation stays null and is not tried again; SetUp then
    // fails every test.
    static JavaVM* vm = [] {
        std::string classPath = std::string("-Djava.class.path=") + ASSET_HOST_JAR;
        JavaVMOption options[] = {{const_cast<char*>(classPath.c_str()), nullptr},
                                  {const_cast<char*>("-Xcheck:jni"), nullptr},
                                  {const_cast<char*>("-Xmx64m"), nullptr}};
        // The 3 is the number of options above. JNI_FALSE makes the VM refuse an option it does
        // not know instead of ignoring it.
        JavaVMInitArgs args{JNI_VERSION_1_8, 3, options, JNI_FALSE};
        JavaVM* created = nullptr;
        JNIEnv* env = nullptr;
        // The thread that creates the VM is attached to it, so the tests can use JNI on this
        // thread at once.
        return JNI_CreateJavaVM(&created, reinterpret_cast<void**>(&env), &args) == JNI_OK ? created
                                                                                           : nullptr;
    }();
    return vm;
}

class SoundPoolJavaVMTest : public testing::Test {
  protected:
    void SetUp() override {
        ASSERT_NE(javaVM(), nullptr);
        device().reset();
        char pattern[] = "/tmp/korvalo-sound-jvm-XXXXXX";
        ASSERT_NE(mkdtemp(pattern), nullptr);
        m_assetRoot = pattern;
        device().setAssetRoot(m_assetRoot);
        m_library = dlopen("libOpenSLES.so", RTLD_LAZY);
        ASSERT_NE(m_library, nullptr) << dlerror();
        ASSERT_TRUE(m_pool.createEngine(m_library));
    }

    void TearDown() override {
        // The pool is a plain member and outlives TearDown, so its engine has to be closed by hand
        // while the library's code is still loaded.
        m_pool.closeEngine();
        dlclose(m_library);
        setJavaAssetSource(nullptr, "");
        std::filesystem::remove_all(m_assetRoot);
    }

    static fake::AudioDevice& device() { return fake::AudioDevice::instance(); }

    std::string m_assetRoot;
    void* m_library = nullptr;
    OpenSLSoundPool m_pool;
};

}  // namespace

TEST_F(SoundPoolJavaVMTest, LoadsAnEffectThroughTheHostsAssetManager) {
    std::filesystem::create_directories(m_assetRoot + "/audio");
    std::ofstream(m_assetRoot + "/audio/hit.wav", std::ios::binary) << "pcm-bytes";
    setJavaAssetSource(javaVM(), ASSET_HOST);

    m_pool.playEffect(m_pool.preloadEffect("audio/hit.wav"));
    std::vector<fake::Play> plays = device().plays();
    ASSERT_EQ(plays.size(), 1u);
    // The text comes back byte for byte, having passed through the Java asset manager and the
    // pool's buffer to the device.
    EXPECT_EQ(std::string(plays[0].bytes.begin(), plays[0].bytes.end()), "pcm-bytes");
}

// With an exception left pending, the VM's JNI checks would end the process at the next call.
TEST_F(SoundPoolJavaVMTest, AMissingHostClassLeavesNoExceptionBehind) {
    std::filesystem::create_directories(m_assetRoot + "/audio");
    std::ofstream(m_assetRoot + "/audio/hit.wav", std::ios::binary) << "pcm-bytes";
    setJavaAssetSource(javaVM(), "org/korvalo/test/Missing");
    EXPECT_EQ(m_pool.preloadEffect("audio/hit.wav"), OpenSLSoundPool::INVALID_EFFECT_ID);

    // The same path is tried again with the right class. It must load now, so neither the failure
    // nor the earlier class may be remembered.
    setJavaAssetSource(javaVM(), ASSET_HOST);
    EXPECT_NE(m_pool.preloadEffect("audio/hit.wav"), OpenSLSoundPool::INVALID_EFFECT_ID);
    JNIEnv* env = nullptr;
    // Pending exceptions belong to a thread, so the check needs the JNI environment of the thread
    // that did the preloading.
    ASSERT_EQ(javaVM()->GetEnv(reinterpret_cast<void**>(&env), JNI_VERSION_1_4), JNI_OK);
    EXPECT_FALSE(env->ExceptionCheck());
}
