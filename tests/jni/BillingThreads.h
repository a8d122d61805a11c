#pragma once

#include <atomic>
#include <functional>
#include <thread>
#include <vector>

#include "JvmTest.h"
#include "app/top/jni/JniUtils.h"

// Billing threads of the host's, each reporting that many purchases of coin1 through the activity.
// `whileBuying` runs over and over on the calling thread until every thread has finished.
inline void buyFromThreads(int threads, int purchases, const std::function<void()>& whileBuying = {}) {
    std::atomic<int> finished = 0;
    std::vector<std::thread> buyers;
    for (int t = 0; t < threads; ++t) {
        buyers.emplace_back([purchases, &finished] {
            JNIEnv* env = JniUtils::getJNIEnv();
            jclass activity = env ? env->FindClass(ACTIVITY) : nullptr;
            jmethodID onBuy =
                activity ? env->GetStaticMethodID(activity, "nativeOnBuy", "(Ljava/lang/String;)V") : nullptr;
            jstring coin1 = onBuy ? env->NewStringUTF("coin1") : nullptr;
            for (int i = 0; coin1 && i < purchases; ++i) {
                env->CallStaticVoidMethod(activity, onBuy, coin1);
                if (env->ExceptionCheck()) {
                    env->ExceptionDescribe();
                    break;
                }
            }
            if (env) {
                env->DeleteLocalRef(coin1);
                env->DeleteLocalRef(activity);
            }
            ++finished;
        });
    }
    while (finished < threads) {
        if (whileBuying) {
            whileBuying();
        } else {
            std::this_thread::yield();
        }
    }
    for (std::thread& buyer : buyers) buyer.join();
}
