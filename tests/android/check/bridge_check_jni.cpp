// libglowday_bridge_check.so: the JNI side of the bridge alone (java_bridge, jni_strings), with
// entry points for BridgeCheck.java to send messages from the calling thread or from a native
// thread the JVM does not know, and to hand strings back and forth as bytes.

#include <jni.h>

#include <string>
#include <thread>

#include "android/jni/java_bridge.h"
#include "android/jni/jni_strings.h"
#include "bridge/native_bridge.h"

using gd::jni::JavaBridge;

extern "C" {

JNIEXPORT jint JNI_OnLoad(JavaVM* vm, void*) {
  JNIEnv* env = nullptr;
  if (vm->GetEnv(reinterpret_cast<void**>(&env), JNI_VERSION_1_6) != JNI_OK) return JNI_ERR;
  if (!JavaBridge::init(vm, env, "net/qubo/Glowday/BridgeCheck", "onMessage")) return JNI_ERR;
  JavaBridge::installSender();
  return JNI_VERSION_1_6;
}

// Sends `name` with {key: value} `times` times, on this thread or on a new native thread.
JNIEXPORT void JNICALL Java_net_qubo_Glowday_BridgeCheck_send(JNIEnv* env, jclass, jstring name, jstring key,
                                                              jstring value, jint times, jboolean newThread) {
  const std::string n = gd::jni::fromJava(env, name);
  const gd::BridgeParams params{{gd::jni::fromJava(env, key), gd::jni::fromJava(env, value)}};
  auto sendAll = [n, params, times] {
    for (jint i = 0; i < times; ++i) gd::NativeBridge::shared().send(n, params);
  };
  if (newThread) {
    std::thread(sendAll).join();
  } else {
    sendAll();
  }
}

// The UTF-8 bytes the native side reads from `s`.
JNIEXPORT jbyteArray JNICALL Java_net_qubo_Glowday_BridgeCheck_utf8Of(JNIEnv* env, jclass, jstring s) {
  const std::string bytes = gd::jni::fromJava(env, s);
  jbyteArray out = env->NewByteArray(static_cast<jsize>(bytes.size()));
  if (out)
    env->SetByteArrayRegion(out, 0, static_cast<jsize>(bytes.size()),
                            reinterpret_cast<const jbyte*>(bytes.data()));
  return out;
}

// The Java string the native side makes of the UTF-8 `bytes`.
JNIEXPORT jstring JNICALL Java_net_qubo_Glowday_BridgeCheck_fromUtf8(JNIEnv* env, jclass, jbyteArray bytes) {
  const jsize n = env->GetArrayLength(bytes);
  std::string text(static_cast<size_t>(n), '\0');
  env->GetByteArrayRegion(bytes, 0, n, reinterpret_cast<jbyte*>(text.data()));
  return gd::jni::toJava(env, text);
}

}  // extern "C"
