package net.qubo.Glowday;

/**
 * The native game, libglowday.so. Every method but {@link #nativeReceive} is called on one
 * thread, the main thread of the Java part; nativeReceive may be called from any thread.
 * The game's messages to the Java part arrive at {@link #onMessage}, on the thread that sends
 * them (the main thread during a frame, or the thread that delivered a banner report).
 */
public final class GlowdayNative {
    /** What {@link #nativeStep} returns. */
    public static final int STEP_RUNNING = 0, STEP_ENDED = 1, STEP_SHOT_FAILED = 2;
    /** Touch actions, numbered as the phone's motion events. */
    public static final int ACTION_DOWN = 0, ACTION_UP = 1, ACTION_MOVE = 2, ACTION_CANCEL = 3;

    /** Receives the game's messages as their JSON text. */
    public interface MessageListener {
        void onMessage(String json);
    }

    private static volatile MessageListener listener;

    private GlowdayNative() {}

    /** Loads libglowday.so (from java.library.path). */
    public static void load() {
        System.loadLibrary("glowday");
    }

    public static void setListener(MessageListener l) {
        listener = l;
    }

    /** Called by the native bridge's sender. */
    static void onMessage(String json) {
        MessageListener l = listener;
        if (l != null) l.onMessage(json);
    }

    /**
     * Starts the game: the asset tree, the writable folder, the promotion host ("" for none),
     * the surface in pixels, the random seed and a trace file ("" for none).
     */
    public static native boolean nativeCreate(String assets, String writable, String promoHost,
                                              int width, int height, long seed, String tracePath);
    public static native void nativeResize(int width, int height);
    /** One frame of 1/30 s; the frame is drawn when {@code draw} or shots are given (may be null). */
    public static native int nativeStep(boolean draw, String[] shots);
    /** Game seconds since the launch. */
    public static native double nativeGameTime();
    /** A touch in surface pixels, origin top left. */
    public static native void nativeTouch(int finger, int action, float x, float y);
    public static native void nativeBackKey();
    /** The application goes to the background / comes back. */
    public static native void nativePause();
    public static native void nativeResume();
    /** The bridge's entry point: a message text from the Java part. Any thread. */
    public static native void nativeReceive(String json);
    public static native void nativeDestroy();

    /**
     * The commands of a script in the host's script format, each as {op, line, seconds, ax, ay,
     * a's node path, bx, by, b's node path, text, setting type, setting value, finger (1 to 10,
     * touch id finger - 1)}. Ops: wait, tap,
     * down, move, up, cancel, drag, key-back, java, java-file, shot, set, probe, fail-capture,
     * quit. Throws IllegalArgumentException "LINE: why" on the first bad line.
     */
    public static native String[][] nativeParseScript(String text);
    /** The centre of a node's world bounding box in design points, or null when it is not there. */
    public static native float[] nativeNodeCenter(String path);
    /** Writes the node's "probe" trace event; false when it is not there. */
    public static native boolean nativeProbe(String path);
    public static native void nativeSetting(String key, String type, String value);
    public static native void nativeFailCapture();
}
