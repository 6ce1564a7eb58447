package net.qubo.Glowday;

import java.nio.file.Files;
import java.nio.file.Path;
import java.util.ArrayList;
import java.util.Arrays;
import java.util.List;

/**
 * The Java part's "savePhoto" without the game (the day does not save its photo): the picture
 * of the writable folder is copied into the gallery under the next free name, whole; without
 * a picture nothing is saved. Args: a scratch folder. Prints each failure and exits 1, else
 * prints "java part check: ok".
 */
public final class JavaPartCheck {
    private JavaPartCheck() {}

    public static void main(String[] args) throws Exception {
        Path writable = Path.of(args[0]);
        List<String> delivered = new ArrayList<>();
        JavaPart part = new JavaPart(new JavaPart.Options(), writable, delivered::add, () -> 0.0);
        String save = BridgeJson.message("savePhoto", java.util.Map.of());
        List<String> failures = new ArrayList<>();

        part.onMessage(save);  // no picture yet
        if (!part.savedPhotos().isEmpty()) failures.add("saved without a picture: " + part.savedPhotos());

        byte[] picture = new byte[100_000];
        for (int i = 0; i < picture.length; i++) picture[i] = (byte) (i * 31);
        Files.write(writable.resolve("GalleryImageName.png"), picture);
        part.onMessage(save);
        part.onMessage(save);
        Path gallery = writable.resolve("gallery");
        List<Path> want = List.of(gallery.resolve("Glowday-0001.png"), gallery.resolve("Glowday-0002.png"));
        if (!part.savedPhotos().equals(want)) failures.add("saved " + part.savedPhotos());
        for (Path p : want) {
            if (!Files.exists(p) || !Arrays.equals(Files.readAllBytes(p), picture)) failures.add(p + " is not the picture");
        }
        try (var files = Files.list(gallery)) {
            if (files.count() != 2) failures.add("the gallery holds more than the two pictures");
        }
        if (!delivered.isEmpty()) failures.add("replied " + delivered);
        part.close();

        for (String f : failures) System.out.println("FAILED: " + f);
        if (!failures.isEmpty()) System.exit(1);
        System.out.println("java part check: ok");
    }
}
