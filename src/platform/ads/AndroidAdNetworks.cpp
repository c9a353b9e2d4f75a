/*
 * Turns a named environment setting into a working link to an ad network's SDK in Java. Open reads
 * the setting, finds the bridge class, asks it through OpenNetwork for the network's number, and
 * hands both to a JniAdNetworkLink, which passes that number first in each later call. The link's
 * methods go through CallVoid, CallInt or CallBool, which look the Java method up by name and
 * signature and turn a failure into a logged neutral result. Advertisements are known by integer
 * handles, with a negative one meaning there is none. Builds for other platforms get a version of
 * Open that returns null.
 */
#include "platform/ads/AndroidAdNetworks.hpp"

#if defined(__ANDROID__)
#include <SDL2/SDL.h>
#include <jni.h>

#include <cstdlib>
#include <memory>
#include <string>
#include <type_traits>

#include "platform/core/Log.hpp"
#endif

namespace platform {

#if defined(__ANDROID__)
namespace {

// JNI wants slashes instead of dots in a class name, and the name must match the Java class
// exactly.
constexpr const char* kBridgeClass = "com/breakshot/game/AdNetworkBridge";

// Calls the bridge's static methods, always from the game's thread (SDL's main thread, a Java
// thread, so the app's classes are found and the JNI environment stays valid). A Java exception is
// logged and cleared, and counts as a refusal.
class JniAdNetworkLink : public AdNetworkLink {
 public:
  // Takes over the global reference in bridge; the destructor gives it back, so the caller must
  // not delete it once the link exists.
  JniAdNetworkLink(JNIEnv* env, jclass bridge, int network, Log& log)
      : env(env), bridge(bridge), network(network), log(log) {}
  ~JniAdNetworkLink() override { env->DeleteGlobalRef(bridge); }

  void Initialize(const std::string& appId) override {
    // The temporary that owns the Java string lives until the end of this statement, so the
    // reference stays valid for the whole call and is freed right after it. The other calls that
    // pass text rely on the same lifetime.
    CallVoid("initialize", "(ILjava/lang/String;)V", network, Text(appId).get());
  }
  void SetPauseOnBackground(bool pause) override {
    CallVoid("setPauseOnBackground", "(IZ)V", network, static_cast<jboolean>(pause));
  }
  // Returns -1 when the bridge fails, which callers must treat as no advertisement.
  int CreateInterstitial(const std::string& unitId) override {
    return CallInt("createInterstitial", "(ILjava/lang/String;)I", network, Text(unitId).get());
  }
  int CreateBanner(const std::string& unitId, int width, int height, bool top) override {
    return CallInt("createBanner", "(ILjava/lang/String;IIZ)I", network, Text(unitId).get(), static_cast<jint>(width),
                   static_cast<jint>(height), static_cast<jboolean>(top));
  }
  // The fields cross as two parallel arrays, where keys[i] belongs to values[i]. Unlike a map this
  // keeps the order and lets a key repeat, as when a request has several keywords.
  void Load(int handle, const RequestFields& request) override {
    jclass stringClass = env->FindClass("java/lang/String");
    const auto count = static_cast<jsize>(request.size());
    jobjectArray keys = env->NewObjectArray(count, stringClass, nullptr);
    jobjectArray values = env->NewObjectArray(count, stringClass, nullptr);
    for (jsize i = 0; i < count; ++i) {
      const auto& [key, value] = request[static_cast<std::size_t>(i)];
      // The array holds its own reference to the string, so the local one can go at the end of the
      // statement. Local references therefore don't pile up with the number of fields.
      env->SetObjectArrayElement(keys, i, Text(key).get());
      env->SetObjectArrayElement(values, i, Text(value).get());
    }
    CallVoid("load", "(II[Ljava/lang/String;[Ljava/lang/String;)V", network, static_cast<jint>(handle), keys, values);
    // Local references otherwise last until native code returns to Java, which the game's thread
    // may not do for a long time, so they are deleted by hand here.
    env->DeleteLocalRef(keys);
    env->DeleteLocalRef(values);
    env->DeleteLocalRef(stringClass);
  }
  bool IsLoaded(int handle) override { return CallBool("isLoaded", "(II)Z", network, static_cast<jint>(handle)); }
  void Show(int handle) override { CallVoid("show", "(II)V", network, static_cast<jint>(handle)); }
  void Hide(int handle) override { CallVoid("hide", "(II)V", network, static_cast<jint>(handle)); }
  void Destroy(int handle) override { CallVoid("destroy", "(II)V", network, static_cast<jint>(handle)); }
  void Cache(const std::string& location) override {
    CallVoid("cache", "(ILjava/lang/String;)V", network, Text(location).get());
  }
  // False covers both an empty cache and a failed call; the log line tells them apart.
  bool HasCached(const std::string& location) override {
    return CallBool("hasCached", "(ILjava/lang/String;)Z", network, Text(location).get());
  }
  void ShowCached(const std::string& location) override {
    CallVoid("showCached", "(ILjava/lang/String;)V", network, Text(location).get());
  }

  // Static because the number it returns is needed before a link can be constructed. A missing
  // method or a Java exception gives -1, the same as a refusal by the bridge.
  static int OpenNetwork(JNIEnv* env, jclass bridge, const std::string& name) {
    jmethodID open = env->GetStaticMethodID(bridge, "open", "(Ljava/lang/String;)I");
    if (!open) return -1;
    jstring text = env->NewStringUTF(name.c_str());
    const jint network = env->CallStaticIntMethod(bridge, open, text);
    env->DeleteLocalRef(text);
    return Failed(env) ? -1 : network;
  }

 private:
  // Carries the environment along because a local reference can only be deleted through it.
  struct LocalDeleter {
    JNIEnv* env;
    void operator()(jstring text) const { env->DeleteLocalRef(text); }
  };
  using LocalText = std::unique_ptr<std::remove_pointer_t<jstring>, LocalDeleter>;

  LocalText Text(const std::string& text) const { return LocalText(env->NewStringUTF(text.c_str()), {env}); }
  // Most JNI functions must not be called while an exception is pending, so this clears it as well
  // as reporting it. A second call in a row would return false.
  static bool Failed(JNIEnv* env) {
    if (!env->ExceptionCheck()) return false;
    env->ExceptionClear();
    return true;
  }
  // A failed lookup leaves a NoSuchMethodError pending, so it is cleared here before the caller
  // logs and returns.
  jmethodID Method(const char* name, const char* signature) const {
    jmethodID method = env->GetStaticMethodID(bridge, name, signature);
    if (!method) Failed(env);
    return method;
  }
  void Refused(const char* name) { log.Warning(std::string("ad network: ") + name + " failed in the bridge"); }

  // The arguments travel through C varargs, where nothing converts them to the signature's types.
  // Callers must pass exact JNI types in the signature's order, hence the casts to jint and
  // jboolean at the call sites.
  template <class... Args>
  void CallVoid(const char* name, const char* signature, Args... args) {
    jmethodID method = Method(name, signature);
    if (!method) {
      Refused(name);
      return;
    }
    env->CallStaticVoidMethod(bridge, method, args...);
    if (Failed(env)) Refused(name);
  }
  template <class... Args>
  int CallInt(const char* name, const char* signature, Args... args) {
    jmethodID method = Method(name, signature);
    if (!method) {
      Refused(name);
      return -1;
    }
    const jint value = env->CallStaticIntMethod(bridge, method, args...);
    // The value means nothing if Java threw, so the exception check comes before it is used.
    if (!Failed(env)) return value;
    Refused(name);
    return -1;
  }
  template <class... Args>
  bool CallBool(const char* name, const char* signature, Args... args) {
    jmethodID method = Method(name, signature);
    if (!method) {
      Refused(name);
      return false;
    }
    const jboolean value = env->CallStaticBooleanMethod(bridge, method, args...);
    if (!Failed(env)) return value == JNI_TRUE;
    Refused(name);
    return false;
  }

  JNIEnv* env;
  jclass bridge;
  jint network;
  Log& log;
};

}  // namespace

// Returns null when the setting is unset or empty, when the bridge class is missing, or when the
// bridge refuses the name. The first case is silent, as no network was asked for; the others log a
// warning.
std::unique_ptr<AdNetworkLink> AndroidAdNetworks::Open(const char* setting, Log& log) {
  const char* named = std::getenv(setting);
  if (!named || !*named) return nullptr;
  // Copied because the text getenv returns may be changed or moved by a later change to the
  // environment.
  const std::string name = named;
  auto* env = static_cast<JNIEnv*>(SDL_AndroidGetJNIEnv());
  jclass found = env ? env->FindClass(kBridgeClass) : nullptr;
  if (!found) {
    // FindClass leaves an exception pending when it finds nothing.
    if (env) env->ExceptionClear();
    log.Warning("ad network " + name + ": the app has no bridge; house advertisements instead");
    return nullptr;
  }
  // FindClass gives a local reference, which doesn't outlast the native call it was made in; the
  // link keeps the class for its whole life and so needs a global one.
  auto bridge = static_cast<jclass>(env->NewGlobalRef(found));
  env->DeleteLocalRef(found);
  const int network = JniAdNetworkLink::OpenNetwork(env, bridge, name);
  if (network < 0) {
    // No link exists yet to release the global reference, so this path must do it.
    env->DeleteGlobalRef(bridge);
    log.Warning("ad network " + name + ": the app does not carry it; house advertisements instead");
    return nullptr;
  }
  log.Info("ad network " + name + " answers " + setting);
  return std::make_unique<JniAdNetworkLink>(env, bridge, network, log);
}
#else
std::unique_ptr<AdNetworkLink> AndroidAdNetworks::Open(const char* /*setting*/, Log& /*log*/) { return nullptr; }
#endif

}  // namespace platform
