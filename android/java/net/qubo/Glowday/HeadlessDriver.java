package net.qubo.Glowday;

import java.io.IOException;
import java.nio.file.Files;
import java.nio.file.Path;

/**
 * The Java part's headless driver: loads libglowday.so, starts the game, runs frames at the
 * fixed step of 1/30 s, feeds a script's touches and keys through the native entry points
 * and answers the game's messages (JavaPart). Exit status: 0; 1 when the game could not
 * start, a script command failed or a shot could not be written; 2 for bad options or a
 * script that does not parse.
 */
public final class HeadlessDriver {
    private static final String HELP =
            "usage: glowday-java --assets DIR --writable DIR [options]\n"
            + "  --assets DIR        the built asset tree\n"
            + "  --writable DIR      the game's writable folder (made when missing)\n"
            + "  --script FILE       play a script (the format of glowday --script); the run ends with it\n"
            + "  --until S           stop after S game seconds (default: with the script, else 60)\n"
            + "  --trace FILE        write the trace (JSON Lines, as glowday --trace)\n"
            + "  --seed N            the game's random seed (default 1)\n"
            + "  --frame WxH         the surface in pixels (default 960x640)\n"
            + "  --promo-host URL    the promotion host handed to the game (default none)\n"
            + "  --shots DIR         where relative shot names of the script are written\n"
            + "  --draw all|shots    draw every frame, or only those saved or captured (default all)\n"
            + "  --banner-height PX  the banner height the Java part reports (default 100)\n"
            + "  --help              this text\n";

    private HeadlessDriver() {}

    public static void main(String[] args) {
        System.exit(run(args));
    }

    private static int usage(String message) {
        System.err.println("glowday-java: " + message);
        return 2;
    }

    static int run(String[] args) {
        String assets = null, writable = null, script = null, trace = "", promoHost = "", shots = null;
        long seed = 1;
        int width = 960, height = 640;
        double until = -1;
        boolean drawAll = true;
        JavaPart.Options javaOptions = new JavaPart.Options();
        try {
            for (int i = 0; i < args.length; i++) {
                String a = args[i];
                if (a.equals("--help")) {
                    System.out.print(HELP);
                    return 0;
                }
                if (i + 1 >= args.length) return usage(a + " needs a value (see --help)");
                String v = args[++i];
                switch (a) {
                    case "--assets": assets = v; break;
                    case "--writable": writable = v; break;
                    case "--script": script = v; break;
                    case "--trace": trace = v; break;
                    case "--seed": seed = Long.parseUnsignedLong(v); break;
                    case "--until": until = Double.parseDouble(v); break;
                    case "--promo-host": promoHost = v.equals("none") ? "" : v; break;
                    case "--shots": shots = v; break;
                    case "--banner-height": javaOptions.bannerHeight = Integer.parseInt(v); break;
                    case "--frame": {
                        String[] wh = v.split("x", -1);
                        if (wh.length != 2) return usage("--frame takes WxH, as 960x640");
                        width = Integer.parseInt(wh[0]);
                        height = Integer.parseInt(wh[1]);
                        if (width <= 0 || height <= 0) return usage("--frame takes a positive size");
                        break;
                    }
                    case "--draw":
                        if (!v.equals("all") && !v.equals("shots")) return usage("--draw takes all or shots");
                        drawAll = v.equals("all");
                        break;
                    default: return usage("unknown option " + a + " (see --help)");
                }
            }
        } catch (NumberFormatException e) {
            return usage("not a number: " + e.getMessage());
        }
        if (assets == null || writable == null) return usage("--assets and --writable are needed (see --help)");
        if (script == null && until < 0) until = 60;

        Path writableDir = Path.of(writable).toAbsolutePath();
        try {
            Files.createDirectories(writableDir);
        } catch (IOException e) {
            System.err.println("glowday-java: cannot make " + writableDir + ": " + e.getMessage());
            return 1;
        }
        try {
            GlowdayNative.load();
        } catch (UnsatisfiedLinkError e) {
            System.err.println("glowday-java: cannot load libglowday.so: " + e.getMessage());
            return 1;
        }
        JavaPart java = new JavaPart(javaOptions, writableDir, GlowdayNative::nativeReceive, GlowdayNative::nativeGameTime);
        ScriptPlayer player = null;
        if (script != null) {
            try {
                player = new ScriptPlayer(Path.of(script), shots == null ? null : Path.of(shots), java, width, height);
            } catch (IOException e) {
                java.close();
                return usage(e.getMessage());
            }
        }
        GlowdayNative.setListener(java);
        if (!GlowdayNative.nativeCreate(assets, writableDir + "/", promoHost, width, height, seed, trace)) {
            System.err.println("glowday-java: the game did not start");
            java.close();
            return 1;
        }
        int status = 0;
        try {
            status = loop(java, player, drawAll, until);
        } finally {
            GlowdayNative.nativeDestroy();
            GlowdayNative.setListener(null);
            java.close();
        }
        return status;
    }

    private static int loop(JavaPart java, ScriptPlayer player, boolean drawAll, double until) {
        while (until < 0 || GlowdayNative.nativeGameTime() < until - 1e-6) {
            java.tick(GlowdayNative.nativeGameTime());
            String[] shots = null;
            if (player != null) {
                ScriptPlayer.Status s = player.beforeFrame();
                if (s == ScriptPlayer.Status.FAILED) {
                    System.err.println("glowday-java: " + player.error());
                    return 1;
                }
                if (s == ScriptPlayer.Status.QUIT) return 0;
                if (s == ScriptPlayer.Status.DONE && until < 0) return 0;
                shots = player.takeShots();
            }
            int r = GlowdayNative.nativeStep(drawAll, shots);
            if (r == GlowdayNative.STEP_ENDED) return 0;
            if (r == GlowdayNative.STEP_SHOT_FAILED) return 1;
        }
        return 0;
    }
}
