/*
 * Carries the game's outgoing JSON into one static Java method and turns Java exceptions into log
 * lines. init() fills the file-level VM pointer, class reference and method ids that deliver()
 * reads later, so it has to succeed before a message can arrive. deliver() takes the calling
 * thread's environment from env(), converts the text with toJava() and makes the call. Exceptions
 * met in init() and deliver() go through clearException(), which leaves none pending.
 */
#include "android/jni/java_bridge.h"

#include "android/jni/jni_strings.h"
#include "bridge/native_bridge.h"
#include "engine/base/log.h"

namespace gd::jni {
namespace {

JavaVM* gVm = nullptr;
jclass gClass = nullptr;        // global reference
jmethodID gMethod = nullptr;    // static void method(String)
jmethodID gToString = nullptr;  // Object.toString(), for logging exceptions
std::string gMethodName;

// Detaches a thread that was attached here when it ends.
struct AttachedThread {
  // Set only by env() after its own attach, so a thread attached elsewhere is not detached from
  // here.
  bool attached = false;
  ~AttachedThread() {
    if (attached && gVm) gVm->DetachCurrentThread();
  }
};
thread_local AttachedThread tAttached;

}  // namespace

bool JavaBridge::clearException(JNIEnv* env, const std::string& where) {
  if (!env->ExceptionCheck()) return false;
  jthrowable thrown = env->ExceptionOccurred();
  // Cleared before toString() is called, because JNI forbids most calls while an exception is
  // pending; `thrown` still holds the object.
  env->ExceptionClear();
  std::string text = "(unknown)";
  if (thrown && gToString) {
    auto s = static_cast<jstring>(env->CallObjectMethod(thrown, gToString));
    if (env->ExceptionCheck()) {
      env->ExceptionClear();  // toString() threw too: keep the placeholder
    } else if (s) {
      text = fromJava(env, s);
    }
    if (s) env->DeleteLocalRef(s);
  }
  if (thrown) env->DeleteLocalRef(thrown);
  logWarn("jni", where + ": " + text);
  return true;
}

bool JavaBridge::init(JavaVM* vm, JNIEnv* env, const char* className, const char* method) {
  gVm = vm;
  jclass object = env->FindClass("java/lang/Object");
  if (!object) {
    clearException(env, "no java.lang.Object");
    return false;
  }
  // Looked up before the message class so that a failure further down is logged with the
  // exception's text instead of "(unknown)".
  gToString = env->GetMethodID(object, "toString", "()Ljava/lang/String;");
  env->DeleteLocalRef(object);
  if (clearException(env, "no Object.toString")) return false;

  jclass local = env->FindClass(className);
  if (!local) {
    clearException(env, std::string("no class ") + className);
    return false;
  }
  gMethod = env->GetStaticMethodID(local, method, "(Ljava/lang/String;)V");
  if (!gMethod) {
    env->DeleteLocalRef(local);
    clearException(env, std::string("no static method ") + method + "(String) in " + className);
    return false;
  }
  // The global reference also keeps the class from being unloaded, which would invalidate gMethod.
  gClass = static_cast<jclass>(env->NewGlobalRef(local));
  env->DeleteLocalRef(local);
  gMethodName = method;
  return gClass != nullptr;
}

void JavaBridge::release(JNIEnv* env) {
  if (gClass) env->DeleteGlobalRef(gClass);
  gClass = nullptr;
  gMethod = nullptr;
  gVm = nullptr;
}

JNIEnv* JavaBridge::env() {
  if (!gVm) return nullptr;
  void* env = nullptr;
  jint got = gVm->GetEnv(&env, JNI_VERSION_1_6);
  if (got == JNI_OK) return static_cast<JNIEnv*>(env);
  // Attaching can only help a detached thread; another error, such as an unsupported JNI version,
  // gives null.
  if (got != JNI_EDETACHED) return nullptr;
  JavaVMAttachArgs args{JNI_VERSION_1_6, const_cast<char*>("glowday-native"), nullptr};
  JNIEnv* attached = nullptr;
  if (gVm->AttachCurrentThreadAsDaemon(reinterpret_cast<void**>(&attached), &args) != JNI_OK) {
    logError("jni", "cannot attach a native thread to the JVM");
    return nullptr;
  }
  tAttached.attached = true;
  return attached;
}

bool JavaBridge::deliver(const std::string& json) {
  JNIEnv* e = env();
  if (!e || !gClass) {
    logWarn("jni", "no Java part to take a message");
    return false;
  }
  jstring text = toJava(e, json);
  if (!text) {
    clearException(e, "cannot make the message's string");
    return false;
  }
  e->CallStaticVoidMethod(gClass, gMethod, text);
  // DeleteLocalRef is one of the few JNI calls allowed with an exception pending, so it can come
  // before the check.
  e->DeleteLocalRef(text);
  return !clearException(e, "the Java part threw in " + gMethodName);
}

void JavaBridge::installSender() {
  NativeBridge::shared().setSender([](const std::string& json) { (void)deliver(json); });
}

}  // namespace gd::jni
