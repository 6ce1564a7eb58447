package net.qubo.Glowday;

import java.nio.file.Files;
import java.nio.file.Path;
import java.util.ArrayList;
import java.util.List;

/**
 * libglowday.so's lifecycle entry points: in the background no frame runs (game time stands);
 * back in the foreground the game goes on from where it stood.
 * Calls out of order are Java exceptions, not crashes. Args: the asset tree and a scratch
 * folder. Prints each failure and exits 1, else prints "lifecycle check: ok".
 */
public final class LifecycleCheck {
    private static final List<String> failures = new ArrayList<>();

    private LifecycleCheck() {}

    private static void steps(int n) {
        for (int i = 0; i < n; i++) GlowdayNative.nativeStep(false, null);
    }

    private static void near(double got, double want, String what) {
        if (Math.abs(got - want) > 1e-6) failures.add(what + ": " + got + ", not " + want);
    }

    private static void throwsState(Runnable call, String what) {
        try {
            call.run();
            failures.add(what + " did not throw");
        } catch (IllegalStateException expected) {
            // as it should
        }
    }

    public static void main(String[] args) throws Exception {
        GlowdayNative.load();
        Path dir = Path.of(args[1]);
        Path trace = dir.resolve("trace.jsonl");
        throwsState(() -> GlowdayNative.nativeStep(false, null), "a frame before the game starts");
        if (!GlowdayNative.nativeCreate(args[0], dir + "/w/", "", 960, 640, 1, trace.toString())) {
            System.out.println("FAILED: the game did not start");
            System.exit(1);
        }
        throwsState(() -> GlowdayNative.nativeCreate(args[0], dir + "/w/", "", 960, 640, 1, ""), "a second game");

        steps(30);
        near(GlowdayNative.nativeGameTime(), 1.0, "after 30 frames");
        GlowdayNative.nativePause();
        steps(30);
        near(GlowdayNative.nativeGameTime(), 1.0, "after 30 frames in the background");
        GlowdayNative.nativeResume();
        steps(30);
        near(GlowdayNative.nativeGameTime(), 2.0, "after 30 more frames in the foreground");
        GlowdayNative.nativeDestroy();
        throwsState(() -> GlowdayNative.nativeStep(false, null), "a frame after the end");

        String text = Files.readString(trace);
        for (String want : new String[] {"[jni] the app goes to the background", "[jni] the app comes to the foreground",
                                         "\"ev\":\"end\""}) {
            if (!text.contains(want)) failures.add("the trace has no " + want);
        }
        for (String f : failures) System.out.println("FAILED: " + f);
        if (!failures.isEmpty()) System.exit(1);
        System.out.println("lifecycle check: ok");
    }
}
