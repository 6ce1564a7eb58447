package net.qubo.Glowday;

import java.io.IOException;
import java.nio.charset.StandardCharsets;
import java.nio.file.Files;
import java.nio.file.Path;
import java.util.ArrayList;
import java.util.List;

/**
 * Plays a script of the host's script format (read by the native library) through the Java
 * part's own entry points, as the phone's activity would hand the game its touches and keys:
 * before each frame, {@link #beforeFrame} carries out the commands that take no frame and
 * then this frame's part of the next one. Touches go in surface pixels, finger F as touch id
 * F - 1, as the native host numbers them.
 */
final class ScriptPlayer {
    enum Status { RUNNING, DONE, QUIT, FAILED }

    private static final double FRAME = 1.0 / 30.0;
    private static final float DESIGN_WIDTH = 960f, DESIGN_HEIGHT = 640f;

    /** One frame's work; false on failure (error set). */
    private interface Step {
        boolean run();
    }

    private final String[][] commands;
    private final String file;
    private final Path dir, shotsDir;
    private final JavaPart java;
    private final int width, height;
    private int next;
    private final List<Step> steps = new ArrayList<>();
    private int stepAt;
    private final List<String> shots = new ArrayList<>();
    private String error = "";
    private boolean failed, quit;

    ScriptPlayer(Path script, Path shotsDir, JavaPart java, int width, int height) throws IOException {
        String text = new String(Files.readAllBytes(script), StandardCharsets.UTF_8);
        try {
            this.commands = GlowdayNative.nativeParseScript(text);
        } catch (IllegalArgumentException e) {
            throw new IOException(script + ":" + e.getMessage());
        }
        this.file = script.toString();
        Path parent = script.toAbsolutePath().getParent();
        this.dir = parent != null ? parent : Path.of(".");
        this.shotsDir = shotsDir;
        this.java = java;
        this.width = width;
        this.height = height;
    }

    String error() {
        return error;
    }

    /** The shots this frame is to save (taken once). */
    String[] takeShots() {
        String[] out = shots.toArray(new String[0]);
        shots.clear();
        return out;
    }

    Status beforeFrame() {
        if (failed) return Status.FAILED;
        if (quit) return Status.QUIT;
        while (stepAt >= steps.size()) {
            if (next >= commands.length) return Status.DONE;
            if (!start(commands[next++])) return Status.FAILED;
            if (quit) return Status.QUIT;
        }
        if (!steps.get(stepAt++).run()) return Status.FAILED;
        return Status.RUNNING;
    }

    private boolean fail(String[] c, String why) {
        error = file + ":" + c[1] + ": " + why;
        failed = true;
        return false;
    }

    /** The design point of a command's point argument (fields from {@code at}); null on failure. */
    private float[] resolve(String[] c, int at) {
        String path = c[at + 2];
        if (path.isEmpty()) return new float[] {Float.parseFloat(c[at]), Float.parseFloat(c[at + 1])};
        float[] p = GlowdayNative.nativeNodeCenter(path);
        if (p == null) fail(c, "no node '@" + path + "' in the running scene");
        return p;
    }

    /** Design points to surface pixels (origin top left), as the view maps them back. */
    private void touch(String[] c, int action, float[] design) {
        float sx = width / DESIGN_WIDTH, sy = height / DESIGN_HEIGHT;
        int id = Integer.parseInt(c[12]) - 1;
        GlowdayNative.nativeTouch(id, action, design[0] * sx, (DESIGN_HEIGHT - design[1]) * sy);
    }

    private Step touchAt(String[] c, int action) {
        return () -> {
            float[] p = resolve(c, 3);
            if (p == null) return false;
            touch(c, action, p);
            return true;
        };
    }

    private static int framesFor(double seconds) {
        return (int) Math.round(seconds / FRAME);
    }

    private boolean start(String[] c) {
        steps.clear();
        stepAt = 0;
        switch (c[0]) {
            case "wait": {
                int frames = framesFor(Double.parseDouble(c[2]));
                for (int i = 0; i < frames; i++) steps.add(() -> true);
                return true;
            }
            case "down": steps.add(touchAt(c, GlowdayNative.ACTION_DOWN)); return true;
            case "move": steps.add(touchAt(c, GlowdayNative.ACTION_MOVE)); return true;
            case "up": steps.add(touchAt(c, GlowdayNative.ACTION_UP)); return true;
            case "cancel": steps.add(touchAt(c, GlowdayNative.ACTION_CANCEL)); return true;
            case "tap": {
                // The up lands where the down did.
                float[][] at = new float[1][];
                steps.add(() -> {
                    at[0] = resolve(c, 3);
                    if (at[0] == null) return false;
                    touch(c, GlowdayNative.ACTION_DOWN, at[0]);
                    return true;
                });
                steps.add(() -> {
                    touch(c, GlowdayNative.ACTION_UP, at[0]);
                    return true;
                });
                return true;
            }
            case "drag": {
                // Down at the start, one move a frame ending at the end, then up; both ends are
                // found when the drag starts.
                float[][] ends = new float[2][];
                int moves = Math.max(1, framesFor(Double.parseDouble(c[2])));
                steps.add(() -> {
                    ends[0] = resolve(c, 3);
                    if (ends[0] == null) return false;
                    ends[1] = resolve(c, 6);
                    if (ends[1] == null) return false;
                    touch(c, GlowdayNative.ACTION_DOWN, ends[0]);
                    return true;
                });
                for (int i = 1; i <= moves; i++) {
                    float t = (float) i / (float) moves;
                    steps.add(() -> {
                        float[] a = ends[0], b = ends[1];
                        touch(c, GlowdayNative.ACTION_MOVE, new float[] {a[0] + (b[0] - a[0]) * t, a[1] + (b[1] - a[1]) * t});
                        return true;
                    });
                }
                steps.add(() -> {
                    touch(c, GlowdayNative.ACTION_UP, ends[1]);
                    return true;
                });
                return true;
            }
            case "key-back":
                steps.add(() -> {
                    GlowdayNative.nativeBackKey();
                    return true;
                });
                return true;
            case "shot": {
                Path p = Path.of(c[9]);
                String path = p.isAbsolute() || shotsDir == null ? p.toString() : shotsDir.resolve(p).toString();
                steps.add(() -> {
                    shots.add(path);
                    return true;
                });
                return true;
            }
            case "java":
                java.deliverNow(c[9]);
                return true;
            case "java-file": {
                Path p = dir.resolve(c[9]);
                try {
                    java.deliverNow(new String(Files.readAllBytes(p), StandardCharsets.UTF_8));
                } catch (IOException e) {
                    return fail(c, "cannot read '" + p + "'");
                }
                return true;
            }
            case "set":
                GlowdayNative.nativeSetting(c[9], c[10], c[11]);
                return true;
            case "probe":
                if (!GlowdayNative.nativeProbe(c[9])) return fail(c, "no node '@" + c[9] + "' in the running scene");
                return true;
            case "fail-capture":
                GlowdayNative.nativeFailCapture();
                return true;
            case "quit":
                quit = true;
                return true;
            default:
                return fail(c, "unknown command " + c[0]);
        }
    }
}
