// libglowday.so: the game without the desktop host, driven through JNI by the app's Java
// part (net.qubo.Glowday.GlowdayNative). The Java part owns the thread that calls these
// entry points (the main thread: create, frames, input, lifecycle, destroy) and may call
// nativeReceive from any thread of its own. The game's messages reach it through
// GlowdayNative.onMessage(String), on the thread that sends.
//
// Here the drawing surface is the headless EGL context of the engine (a phone build puts its
// GL surface view in its place) and audio is recorded, as in a headless desktop run. The
// script entry points read the host's script format and find nodes for a driver that plays
// a script through the touch and key entry points.

#include <jni.h>

#include <chrono>
#include <climits>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include "android/jni/java_bridge.h"
#include "android/jni/jni_strings.h"
#include "app/AppDelegate.h"
#include "bridge/native_bridge.h"
#include "engine/audio/audio_engine.h"
#include "engine/base/config.h"
#include "engine/base/log.h"
#include "engine/base/random.h"
#include "engine/base/trace.h"
#include "engine/events/event_dispatcher.h"
#include "engine/net/http_client.h"
#include "engine/platform/director.h"
#include "engine/system/file_utils.h"
#include "engine/platform/settings_store.h"
#include "engine/platform/url_opener.h"
#include "engine/render/headless_context.h"
#include "engine/render/image.h"
#include "engine/render/renderer.h"
#include "engine/scene/scene.h"
#include "host/engine_run.h"
#include "host/host_config.h"
#include "host/script.h"
#include "host/script_runner.h"
#include "host/trace_writer.h"

namespace {

using namespace gd;
using gd::jni::fromJava;
using gd::jni::JavaBridge;
using gd::jni::toJava;

constexpr const char* kLog = "jni";
constexpr const char* kJavaClass = "net/qubo/Glowday/GlowdayNative";
constexpr const char* kJavaMethod = "onMessage";

// What nativeStep returns.
constexpr jint kStepRunning = 0, kStepEnded = 1, kStepShotFailed = 2;

// Touch actions, numbered as the phone's motion events.
constexpr jint kActionDown = 0, kActionUp = 1, kActionMove = 2, kActionCancel = 3;

// Classes the entry points make objects of, kept from JNI_OnLoad on.
jclass gStringClass = nullptr, gStringArrayClass = nullptr, gIllegalArgument = nullptr,
       gIllegalState = nullptr;

// One run of the game, from nativeCreate to nativeDestroy.
struct Session {
  host::TraceWriter trace;
  bool tracing = false;
  std::unique_ptr<Application> app;
  HeadlessContext* context = nullptr;
  std::unique_ptr<Renderer> renderer;
  bool drawFrame = true;  // the frame under way is drawn
  bool background = false;
};
std::unique_ptr<Session> gSession;

bool needSession(JNIEnv* env) {
  if (gSession) return true;
  env->ThrowNew(gIllegalState, "the game is not running (nativeCreate first)");
  return false;
}

void endSession() {
  Session& s = *gSession;
  host::stopEngine(s.renderer.get(), s.tracing ? &s.trace : nullptr);
  host::releaseEngine(s.renderer, s.context);
  s.app.reset();
  SettingsStore::shared().close();
  s.trace.detach();
  s.trace.close();
  gSession.reset();
}

const char* opName(host::ScriptOp op) {
  switch (op) {
    case host::ScriptOp::Wait:
      return "wait";
    case host::ScriptOp::Tap:
      return "tap";
    case host::ScriptOp::Down:
      return "down";
    case host::ScriptOp::Move:
      return "move";
    case host::ScriptOp::Up:
      return "up";
    case host::ScriptOp::Cancel:
      return "cancel";
    case host::ScriptOp::Drag:
      return "drag";
    case host::ScriptOp::KeyBack:
      return "key-back";
    case host::ScriptOp::Java:
      return "java";
    case host::ScriptOp::JavaFile:
      return "java-file";
    case host::ScriptOp::Shot:
      return "shot";
    case host::ScriptOp::Set:
      return "set";
    case host::ScriptOp::Probe:
      return "probe";
    case host::ScriptOp::FailCapture:
      return "fail-capture";
    case host::ScriptOp::Quit:
      return "quit";
  }
  return "?";
}

// Numbers as text that reads back to the same value (float: 9 digits, double: 17).
std::string exact(double v, int digits) {
  char buf[40];
  std::snprintf(buf, sizeof buf, "%.*g", digits, v);
  return buf;
}

// One command as the fields GlowdayNative.nativeParseScript documents.
std::vector<std::string> commandFields(const host::ScriptCommand& c) {
  std::string type, value;
  if (c.op == host::ScriptOp::Set) {
    switch (c.setType) {
      case host::SettingType::Bool:
        type = "bool", value = c.boolValue ? "true" : "false";
        break;
      case host::SettingType::Int:
        type = "int", value = std::to_string(c.intValue);
        break;
      case host::SettingType::String:
        type = "string", value = c.stringValue;
        break;
    }
  }
  return {opName(c.op),
          std::to_string(c.line),
          exact(c.seconds, 17),
          exact(c.a.point.x, 9),
          exact(c.a.point.y, 9),
          c.a.nodePath,
          exact(c.b.point.x, 9),
          exact(c.b.point.y, 9),
          c.b.nodePath,
          c.text,
          type,
          value,
          std::to_string(c.finger)};
}

// A String[] of `fields`; null with an exception pending when the JVM cannot make it.
jobjectArray stringArray(JNIEnv* env, const std::vector<std::string>& fields) {
  jobjectArray out = env->NewObjectArray(static_cast<jsize>(fields.size()), gStringClass, nullptr);
  if (!out) return nullptr;
  for (size_t i = 0; i < fields.size(); ++i) {
    jstring s = toJava(env, fields[i]);
    if (!s) {
      env->DeleteLocalRef(out);
      return nullptr;
    }
    env->SetObjectArrayElement(out, static_cast<jsize>(i), s);
    env->DeleteLocalRef(s);  // one reference a field would pile up over a long script
  }
  return out;
}

}  // namespace

extern "C" {

JNIEXPORT jint JNI_OnLoad(JavaVM* vm, void*) {
  JNIEnv* env = nullptr;
  if (vm->GetEnv(reinterpret_cast<void**>(&env), JNI_VERSION_1_6) != JNI_OK) return JNI_ERR;
  if (!JavaBridge::init(vm, env, kJavaClass, kJavaMethod)) return JNI_ERR;
  auto global = [env](const char* name) -> jclass {
    jclass local = env->FindClass(name);
    if (!local) return nullptr;
    auto g = static_cast<jclass>(env->NewGlobalRef(local));
    env->DeleteLocalRef(local);
    return g;
  };
  gStringClass = global("java/lang/String");
  gStringArrayClass = global("[Ljava/lang/String;");
  gIllegalArgument = global("java/lang/IllegalArgumentException");
  gIllegalState = global("java/lang/IllegalStateException");
  if (!gStringClass || !gStringArrayClass || !gIllegalArgument || !gIllegalState) {
    JavaBridge::clearException(env, "JNI_OnLoad");
    return JNI_ERR;
  }
  return JNI_VERSION_1_6;
}

JNIEXPORT void JNI_OnUnload(JavaVM* vm, void*) {
  JNIEnv* env = nullptr;
  if (vm->GetEnv(reinterpret_cast<void**>(&env), JNI_VERSION_1_6) != JNI_OK) return;
  for (jclass* c : {&gStringClass, &gStringArrayClass, &gIllegalArgument, &gIllegalState}) {
    if (*c) env->DeleteGlobalRef(*c);
    *c = nullptr;
  }
  JavaBridge::release(env);
}

// Starts the game: assets and writable folders, the promotion host ("" for none), the surface
// size in pixels, the random seed and a trace file ("" for none). False (logged) when it
// cannot start; an IllegalStateException when a game is already running.
JNIEXPORT jboolean JNICALL Java_net_qubo_Glowday_GlowdayNative_nativeCreate(JNIEnv* env, jclass,
                                                                            jstring assets, jstring writable,
                                                                            jstring promoHost, jint width,
                                                                            jint height, jlong seed,
                                                                            jstring tracePath) {
  if (gSession) {
    env->ThrowNew(gIllegalState, "the game is already running");
    return JNI_FALSE;
  }
  if (width <= 0 || height <= 0) {
    env->ThrowNew(gIllegalArgument, "the surface size must be positive");
    return JNI_FALSE;
  }
  gSession = std::make_unique<Session>();
  Session& s = *gSession;
  Director& director = Director::shared();
  director.reset();

  const std::string trace = fromJava(env, tracePath);
  if (!trace.empty()) {
    std::string error;
    if (!host::openTrace(s.trace, trace, error)) {
      logError(kLog, error);
      gSession.reset();
      return JNI_FALSE;
    }
    s.tracing = true;
  }

  host::useFolders(fromJava(env, assets), fromJava(env, writable));
  host::seedRandom(static_cast<uint64_t>(seed), kLog);
  host::useRecordedAudio();
  SettingsStore::shared().setString(host::config::kPromoHostKey, fromJava(env, promoHost));
  UrlOpener::shared().setLaunchEnabled(false);
  JavaBridge::installSender();

  s.app = std::make_unique<AppDelegate>();
  s.app->initGLContextAttrs();
  s.context = host::keptHeadlessContext({width, height});
  if (!s.context) {
    logError(kLog, "cannot create the GL context (EGL surfaceless)");
    endSession();
    return JNI_FALSE;
  }
  s.renderer = host::makeRenderer(*s.context, [] { return gSession && gSession->drawFrame; });
  if (!s.app->applicationDidFinishLaunching()) {
    logError(kLog, "the application did not start");
    endSession();
    return JNI_FALSE;
  }
  return JNI_TRUE;
}

// The surface changed size (pixels).
JNIEXPORT void JNICALL Java_net_qubo_Glowday_GlowdayNative_nativeResize(JNIEnv* env, jclass, jint width,
                                                                        jint height) {
  if (!needSession(env)) return;
  if (width <= 0 || height <= 0) {
    env->ThrowNew(gIllegalArgument, "the surface size must be positive");
    return;
  }
  if (!gSession->context->resize({width, height})) return;
  Director::shared().view().setFrameSize({static_cast<float>(width), static_cast<float>(height)});
}

// One frame of the fixed step: network completions, then the director's frame. `draw`: the
// frame is drawn (frames the game captures are drawn anyway); each of `shots` (may be null)
// is then saved from it. Returns 0 while the game runs, 1 once it has ended, 2 when a shot
// could not be written. In the background nothing runs.
JNIEXPORT jint JNICALL Java_net_qubo_Glowday_GlowdayNative_nativeStep(JNIEnv* env, jclass, jboolean draw,
                                                                      jobjectArray shots) {
  if (!needSession(env)) return kStepEnded;
  Session& s = *gSession;
  Director& director = Director::shared();
  if (director.hasEnded()) return kStepEnded;
  if (s.background) return kStepRunning;
  s.trace.setTime(director.gameTime());
  HttpClient::shared().pump(std::chrono::milliseconds(host::config::kHeadlessNetWaitMs));

  std::vector<std::string> paths;
  const jsize n = shots ? env->GetArrayLength(shots) : 0;
  for (jsize i = 0; i < n; ++i) {
    auto p = static_cast<jstring>(env->GetObjectArrayElement(shots, i));
    paths.push_back(fromJava(env, p));
    if (p) env->DeleteLocalRef(p);
  }
  s.drawFrame = draw || !paths.empty();
  director.mainLoop(director.animationInterval());
  if (director.hasEnded()) return kStepEnded;
  jint result = kStepRunning;
  const Image frame = paths.empty() ? Image() : host::shownFrame(*s.renderer);
  for (const std::string& path : paths) {
    if (host::savePngMakingFolder(frame, path)) {
      logInfo(kLog, "shot " + path);
    } else {
      logError(kLog, "cannot write the shot " + path);
      result = kStepShotFailed;
    }
  }
  if (s.drawFrame) s.context->swapBuffers();
  s.trace.setTime(director.gameTime());
  return result;
}

JNIEXPORT jdouble JNICALL Java_net_qubo_Glowday_GlowdayNative_nativeGameTime(JNIEnv*, jclass) {
  return Director::shared().gameTime();
}

// A touch in surface pixels (origin top left): finger id, action as the phone numbers it
// (0 down, 1 up, 2 move, 3 cancel).
JNIEXPORT void JNICALL Java_net_qubo_Glowday_GlowdayNative_nativeTouch(JNIEnv* env, jclass, jint finger,
                                                                       jint action, jfloat x, jfloat y) {
  if (!needSession(env) || gSession->background) return;
  auto& d = EventDispatcher::shared();
  const Vec2 px{x, y};
  switch (action) {
    case kActionDown:
      d.dispatchTouchBegan(finger, px);
      break;
    case kActionMove:
      d.dispatchTouchMoved(finger, px);
      break;
    case kActionUp:
      d.dispatchTouchEnded(finger, px);
      break;
    case kActionCancel:
      d.dispatchTouchCancelled(finger, px);
      break;
    default:
      env->ThrowNew(gIllegalArgument, ("unknown touch action " + std::to_string(action)).c_str());
      break;
  }
}

// The back key, pressed and let go.
JNIEXPORT void JNICALL Java_net_qubo_Glowday_GlowdayNative_nativeBackKey(JNIEnv* env, jclass) {
  if (!needSession(env) || gSession->background) return;
  EventDispatcher::shared().dispatchKeyPressed(KeyCode::Back);
  EventDispatcher::shared().dispatchKeyReleased(KeyCode::Back);
}

// The application goes to the background: the game is told and the frame loop stops.
JNIEXPORT void JNICALL Java_net_qubo_Glowday_GlowdayNative_nativePause(JNIEnv* env, jclass) {
  if (!needSession(env) || gSession->background) return;
  gSession->background = true;
  logInfo(kLog, "the app goes to the background");
  gSession->app->applicationDidEnterBackground();
  Director::shared().stopAnimation();
}

// The application comes back to the foreground.
JNIEXPORT void JNICALL Java_net_qubo_Glowday_GlowdayNative_nativeResume(JNIEnv* env, jclass) {
  if (!needSession(env) || !gSession->background) return;
  gSession->background = false;
  logInfo(kLog, "the app comes to the foreground");
  gSession->app->applicationWillEnterForeground();
  Director::shared().startAnimation();
}

// The bridge's entry point: a message text from the Java part. Any thread.
JNIEXPORT void JNICALL Java_net_qubo_Glowday_GlowdayNative_nativeReceive(JNIEnv* env, jclass, jstring json) {
  if (!json) {
    env->ThrowNew(gIllegalArgument, "no message text");
    return;
  }
  NativeBridge::shared().receive(fromJava(env, json));
}

// Ends the game and releases everything it holds; the trace gets its "end".
JNIEXPORT void JNICALL Java_net_qubo_Glowday_GlowdayNative_nativeDestroy(JNIEnv*, jclass) {
  if (gSession) endSession();
}

// The host's script format: every command of `text`, one String[] each (see
// GlowdayNative.java for the fields). An IllegalArgumentException "LINE: why" for the first
// line that does not parse.
JNIEXPORT jobjectArray JNICALL Java_net_qubo_Glowday_GlowdayNative_nativeParseScript(JNIEnv* env, jclass,
                                                                                     jstring text) {
  host::ScriptParseError error;
  auto commands = host::Script::parse(fromJava(env, text), error);
  if (!commands) {
    env->ThrowNew(gIllegalArgument, (std::to_string(error.line) + ": " + error.message).c_str());
    return nullptr;
  }
  jobjectArray out = env->NewObjectArray(static_cast<jsize>(commands->size()), gStringArrayClass, nullptr);
  if (!out) return nullptr;
  for (size_t i = 0; i < commands->size(); ++i) {
    jobjectArray row = stringArray(env, commandFields((*commands)[i]));
    if (!row) {
      env->DeleteLocalRef(out);
      return nullptr;
    }
    env->SetObjectArrayElement(out, static_cast<jsize>(i), row);
    env->DeleteLocalRef(row);
  }
  return out;
}

// The centre of the world bounding box of the node at `path` ("a" or "a/b/c") in the running
// scene, in design points, as {x, y}; null when there is none.
JNIEXPORT jfloatArray JNICALL Java_net_qubo_Glowday_GlowdayNative_nativeNodeCenter(JNIEnv* env, jclass,
                                                                                   jstring path) {
  if (!needSession(env)) return nullptr;
  Node* n = host::ScriptRunner::findNode(fromJava(env, path));
  if (!n) return nullptr;
  Rect box = n->worldBoundingBox();
  const jfloat xy[2] = {box.origin.x + box.size.width / 2, box.origin.y + box.size.height / 2};
  jfloatArray out = env->NewFloatArray(2);
  if (out) env->SetFloatArrayRegion(out, 0, 2, xy);
  return out;
}

// Writes the "probe" trace event for the node at `path`; false when there is none.
JNIEXPORT jboolean JNICALL Java_net_qubo_Glowday_GlowdayNative_nativeProbe(JNIEnv* env, jclass,
                                                                           jstring path) {
  if (!needSession(env)) return JNI_FALSE;
  const std::string p = fromJava(env, path);
  Node* n = host::ScriptRunner::findNode(p);
  if (!n) return JNI_FALSE;
  host::ScriptRunner::probe(n, p);
  return JNI_TRUE;
}

// Writes the settings store: `type` "bool", "int" or "string", `value` as the script wrote it.
JNIEXPORT void JNICALL Java_net_qubo_Glowday_GlowdayNative_nativeSetting(JNIEnv* env, jclass, jstring key,
                                                                         jstring type, jstring value) {
  if (!needSession(env)) return;
  // Read as the script line it came from, so the value is checked by the one script reader.
  const std::string line =
      "set " + fromJava(env, key) + " " + fromJava(env, type) + " " + fromJava(env, value);
  std::string error;
  const std::optional<host::ScriptCommand> c = host::Script::parseLine(line, 0, error);
  if (!c || c->op != host::ScriptOp::Set) {
    env->ThrowNew(gIllegalArgument, error.empty() ? "not a setting" : error.c_str());
    return;
  }
  host::ScriptRunner::applySetting(*c);
}

// The next screen capture the game carries out fails, as on a full disk.
JNIEXPORT void JNICALL Java_net_qubo_Glowday_GlowdayNative_nativeFailCapture(JNIEnv* env, jclass) {
  if (!needSession(env)) return;
  gSession->renderer->failNextCapture();
  logInfo(kLog, "the next screen capture fails");
}

}  // extern "C"
