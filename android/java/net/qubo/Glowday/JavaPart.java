package net.qubo.Glowday;

import java.io.IOException;
import java.nio.file.Files;
import java.nio.file.Path;
import java.nio.file.StandardCopyOption;
import java.util.ArrayList;
import java.util.List;
import java.util.Map;
import java.util.concurrent.ExecutionException;
import java.util.concurrent.ExecutorService;
import java.util.concurrent.Executors;
import java.util.function.Consumer;
import java.util.function.DoubleSupplier;

/**
 * The app's Java part as a phone would play it, without a screen: it answers the game's
 * messages (the banner height, the interstitial shown and closed, the video ad, saving the
 * picture to the gallery) at game times after the message. Replies are delivered to the
 * native entry point from the part's own thread (the "Java thread"); the main thread waits
 * for each, so a run stays repeatable. Main thread, but for {@link #onMessage}, which may
 * come on the Java thread while the main thread waits.
 */
final class JavaPart implements GlowdayNative.MessageListener {
    /** Times in game seconds; negative means never. */
    static final class Options {
        int bannerHeight = 100;          // device pixels
        double bannerDelay = 0.5;        // "loadAdMobBanner" to the height report
        double interstitialLoad = 1.0;   // "requestAdMobInterstitial" to "returnFromAD"
        double interstitialShow = 3.0;   // shown, then "onCloseReturn"
        double videoShow = 5.0;
        Path galleryDir;                 // null: <writable>/gallery
    }

    private static final double DUE_SLACK = 1e-6;
    private static final String GALLERY_IMAGE = "GalleryImageName.png";

    private enum Interstitial { NONE, LOADING, READY, SHOWING }

    private static final class Reply {
        final double due;
        final String json;

        Reply(double due, String json) {
            this.due = due;
            this.json = json;
        }
    }

    private final Options options;
    private final Path writable;
    private final Consumer<String> deliver;
    private final DoubleSupplier clock;
    private final ExecutorService javaThread = Executors.newSingleThreadExecutor(r -> {
        Thread t = new Thread(r, "java-part");
        t.setDaemon(true);
        return t;
    });
    private final List<Reply> replies = new ArrayList<>();  // by due time, then arrival
    private final List<Path> photos = new ArrayList<>();
    private Interstitial interstitial = Interstitial.NONE;
    private double interstitialReadyAt = -1, interstitialCloseAt = -1, videoUntil = -1;

    /**
     * {@code deliver} hands a reply to the game (GlowdayNative::nativeReceive), called on the
     * Java thread; {@code clock} gives the game time (GlowdayNative::nativeGameTime).
     */
    JavaPart(Options options, Path writable, Consumer<String> deliver, DoubleSupplier clock) {
        this.options = options;
        this.writable = writable;
        this.deliver = deliver;
        this.clock = clock;
    }

    /** The photos "savePhoto" saved, in order. */
    synchronized List<Path> savedPhotos() {
        return new ArrayList<>(photos);
    }

    @Override
    public synchronized void onMessage(String json) {
        BridgeJson.Message m;
        try {
            m = BridgeJson.parse(json);
        } catch (IllegalArgumentException e) {
            log("cannot read a message of the game: " + e.getMessage());
            return;
        }
        double now = clock.getAsDouble();
        switch (m.name) {
            case "loadAdMobBanner":
                if (options.bannerDelay >= 0) {
                    schedule(now + options.bannerDelay, BridgeJson.message("returnFromBanner",
                            Map.of("bundleid", Integer.toString(options.bannerHeight))));
                }
                break;
            case "showAd":
            case "hideAd":
                break;  // no banner band without a screen
            case "requestAdMobInterstitial":
                if (interstitial == Interstitial.SHOWING) return;  // one ad at a time
                interstitial = Interstitial.LOADING;
                interstitialReadyAt = options.interstitialLoad >= 0 ? now + options.interstitialLoad : -1;
                if (interstitialReadyAt >= 0) schedule(interstitialReadyAt, BridgeJson.message("returnFromAD", null));
                break;
            case "loadAdMobInterstitial":
                if (interstitial != Interstitial.READY) {
                    log("interstitial asked for before it was loaded: nothing shown");
                    return;
                }
                interstitial = Interstitial.SHOWING;
                interstitialCloseAt = options.interstitialShow >= 0 ? now + options.interstitialShow : -1;
                break;
            case "callUnityAd10":
                videoUntil = now + options.videoShow;
                break;
            case "savePhoto":
                savePhoto();
                break;
            default:
                log("no handler for the message '" + m.name + "'");
        }
    }

    /** Delivers every reply due by {@code now}, oldest first, and ends ads whose time is up. */
    void tick(double now) {
        Reply next;
        while (true) {
            synchronized (this) {
                if (interstitial == Interstitial.LOADING && interstitialReadyAt >= 0
                        && now + DUE_SLACK >= interstitialReadyAt) {
                    interstitial = Interstitial.READY;
                }
                // A delivery may bring new messages, which may schedule more replies: one at a time.
                if (replies.isEmpty() || now + DUE_SLACK < replies.get(0).due) break;
                next = replies.remove(0);
            }
            deliverNow(next.json);
        }
        boolean close;
        synchronized (this) {
            close = interstitial == Interstitial.SHOWING && interstitialCloseAt >= 0
                    && now + DUE_SLACK >= interstitialCloseAt;
            if (close) {
                interstitial = Interstitial.NONE;
                interstitialCloseAt = -1;
            }
            if (videoUntil >= 0 && now + DUE_SLACK >= videoUntil) videoUntil = -1;
        }
        if (close) deliverNow(BridgeJson.message("onCloseReturn", null));
    }

    /** Hands {@code json} to the game from the Java thread and waits until it was taken. */
    void deliverNow(String json) {
        try {
            javaThread.submit(() -> deliver.accept(json)).get();
        } catch (InterruptedException e) {
            Thread.currentThread().interrupt();
            throw new IllegalStateException("interrupted while delivering " + json, e);
        } catch (ExecutionException e) {
            throw new IllegalStateException("delivering " + json + " failed", e.getCause());
        }
    }

    void close() {
        javaThread.shutdown();
    }

    private void schedule(double due, String json) {
        int at = 0;
        while (at < replies.size() && replies.get(at).due <= due) at++;  // equal times keep their order
        replies.add(at, new Reply(due, json));
    }

    private void savePhoto() {
        Path source = writable.resolve(GALLERY_IMAGE);
        Path dir = options.galleryDir != null ? options.galleryDir : writable.resolve("gallery");
        if (!Files.isRegularFile(source)) {
            log("savePhoto: no picture at " + source);
            return;
        }
        try {
            Files.createDirectories(dir);
            Path dest;
            for (int n = 1;; n++) {
                dest = dir.resolve(String.format("Glowday-%04d.png", n));
                if (!Files.exists(dest)) break;
            }
            // Under a temporary name first: the gallery never shows half a picture.
            Path temp = dir.resolve(dest.getFileName() + ".part");
            Files.copy(source, temp, StandardCopyOption.REPLACE_EXISTING);
            Files.move(temp, dest, StandardCopyOption.ATOMIC_MOVE);
            photos.add(dest);
            log("saved photo " + dest);
        } catch (IOException e) {
            log("savePhoto: cannot copy the picture to " + dir + ": " + e.getMessage());
        }
    }

    static void log(String line) {
        System.err.println("[java] " + line);
    }
}
