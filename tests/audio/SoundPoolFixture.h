#pragma once

#include <dlfcn.h>
#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <stdlib.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "audio/OpenSLSoundPool.h"
#include "engine/base/Log.h"
#include "engine/platform/phone/PhoneLog.h"
#include "fakes/FakeAudioDevice.h"
#include "fakes/FakeJavaVM.h"

// Assets in a fresh directory, the Java side the pool reads them through, and the stand-in
// libraries' audio device; at the end, checks that nothing broke the platforms' rules.
class SoundPoolFixture : public testing::Test {
  protected:
    void SetUp() override {
        device().reset();
        ASSERT_TRUE(engine::installPhoneLog());
        char pattern[] = "/tmp/korvalo-sound-XXXXXX";
        ASSERT_NE(mkdtemp(pattern), nullptr);
        m_assetRoot = pattern;
        device().setAssetRoot(m_assetRoot);
        setJavaAssetSource(m_java.vm(), fake::JavaVMStandIn::SUPPORT_CLASS);
    }

    void TearDown() override {
        EXPECT_THAT(device().misuses(), testing::IsEmpty());
        EXPECT_THAT(m_java.misuses(), testing::IsEmpty());
        EXPECT_EQ(m_java.liveLocalReferences(), 0u);
        EXPECT_FALSE(m_java.exceptionPending());
        EXPECT_EQ(device().openAssets(), 0);
        setJavaAssetSource(nullptr, "");
        engine::setLogWriter(nullptr);
        std::filesystem::remove_all(m_assetRoot);
    }

    static fake::AudioDevice& device() { return fake::AudioDevice::instance(); }

    // Distinct bytes per seed, so a play shows which effect sounded.
    std::vector<char> writeAsset(const std::string& path, std::size_t size, char seed) {
        std::vector<char> bytes(size);
        for (std::size_t i = 0; i < size; ++i) bytes[i] = static_cast<char>(seed + i * 7);
        std::filesystem::path file = std::filesystem::path(m_assetRoot) / path;
        std::filesystem::create_directories(file.parent_path());
        std::ofstream(file, std::ios::binary).write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
        return bytes;
    }

    bool logged(const std::string& text) { return device().countLogged(text) > 0; }

    std::string m_assetRoot;
    fake::JavaVMStandIn m_java;
};

// A pool with its engine made on the stand-in OpenSL ES library.
class OpenSLSoundPoolFixture : public SoundPoolFixture {
  protected:
    void SetUp() override {
        SoundPoolFixture::SetUp();
        m_library = dlopen("libOpenSLES.so", RTLD_LAZY);
        ASSERT_NE(m_library, nullptr) << dlerror();
        m_pool = std::make_unique<OpenSLSoundPool>();
        ASSERT_TRUE(m_pool->createEngine(m_library));
    }

    void TearDown() override {
        m_pool.reset();
        if (m_library) dlclose(m_library);
        SoundPoolFixture::TearDown();
    }

    OpenSLSoundPool& pool() { return *m_pool; }

    void* m_library = nullptr;
    std::unique_ptr<OpenSLSoundPool> m_pool;
};
