#pragma once
// The Java side of the native bridge, reached through JNI: the game's outgoing messages go to
// a static Java method taking the JSON text (a String).
//
// The class and the method are looked up once, when the library is loaded, and kept as a
// global reference and a method id, valid on every thread. A call from a thread the JVM does
// not know attaches the thread (as a daemon) and detaches it again when the thread ends. A
// Java exception left pending by the method is cleared and logged, so the native side never
// calls into the JVM with one pending. The local references a call makes are released before
// it returns, so a long native loop that sends does not pile them up.

#include <jni.h>

#include <string>

namespace gd::jni {

class JavaBridge {
 public:
  /// From JNI_OnLoad: keeps `vm`, the class `className` ("net/qubo/Glowday/...") and its
  /// static method `method` (String) -> void. False (with the Java error cleared and logged)
  /// when either is missing.
  static bool init(JavaVM* vm, JNIEnv* env, const char* className, const char* method);
  /// From JNI_OnUnload: drops the global reference.
  static void release(JNIEnv* env);

  /// The calling thread's JNI environment, attaching the thread when it is not attached;
  /// null without a VM or when attaching fails.
  static JNIEnv* env();
  /// Hands `json` to the Java method on the calling thread. False when it did not arrive or
  /// the method threw (the exception is cleared and logged).
  static bool deliver(const std::string& json);
  /// Installs deliver() as the native bridge's sender.
  static void installSender();

  /// Clears a pending Java exception and logs it as "<where>: <exception>"; true when there
  /// was one.
  static bool clearException(JNIEnv* env, const std::string& where);
};

}  // namespace gd::jni
