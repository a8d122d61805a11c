package com.tessel.game.korvalo;

import java.io.IOException;
import java.io.InputStream;
import java.io.OutputStream;
import java.io.UncheckedIOException;
import java.nio.channels.Channels;
import java.nio.channels.FileChannel;
import java.nio.file.Files;
import java.nio.file.NoSuchFileException;
import java.nio.file.Path;
import java.nio.file.Paths;
import java.nio.file.StandardCopyOption;
import java.nio.file.StandardOpenOption;
import java.time.LocalDateTime;
import java.time.format.DateTimeFormatter;
import java.util.Properties;

/**
 * The key/value store the library reads and writes through JNI. Values live in one properties
 * file in the directory named by the system property "korvalo.preferences.dir"; every change
 * rewrites the file atomically (a synced temporary file renamed over it), so a value that was set
 * is there after a crash. A key holds one type; reading it as another type gives the default.
 *
 * A file whose content cannot be parsed, or holding a value that does not read as its type, is
 * damaged: it is kept aside and the game starts afresh.
 * A file that cannot be read (an I/O error, a directory in its place) may still hold the player's
 * progress: it is left alone and the run keeps its values in memory.
 */
public final class PreferencesHelper {
    public static final String DIRECTORY_PROPERTY = "korvalo.preferences.dir";
    public static final String FILE_NAME = "preferences.properties";

    private static final String BOOL = "b:";
    private static final String INT = "i:";
    private static final String FLOAT = "f:";
    private static final String STRING = "s:";

    private static Properties values;
    private static boolean inMemory;

    private PreferencesHelper() {}

    public static synchronized boolean getBoolForKey(String key, boolean defaultValue) {
        String value = read(key, BOOL);
        return value == null ? defaultValue : Boolean.parseBoolean(value);
    }

    public static synchronized int getIntForKey(String key, int defaultValue) {
        String value = read(key, INT);
        return value == null ? defaultValue : Integer.parseInt(value);
    }

    public static synchronized float getFloatForKey(String key, float defaultValue) {
        String value = read(key, FLOAT);
        return value == null ? defaultValue : Float.parseFloat(value);
    }

    public static synchronized String getStringForKey(String key, String defaultValue) {
        String value = read(key, STRING);
        return value == null ? defaultValue : value;
    }

    public static synchronized void setBoolForKey(String key, boolean value) {
        write(key, BOOL + value);
    }

    public static synchronized void setIntForKey(String key, int value) {
        write(key, INT + value);
    }

    public static synchronized void setFloatForKey(String key, float value) {
        write(key, FLOAT + value);
    }

    public static synchronized void setStringForKey(String key, String value) {
        write(key, STRING + value);
    }

    /**
     * Stores every value in one rewrite of the file, so all of them are kept or none. Each value comes
     * as its key, its type ("bool", "int", "float" or "string") and its text.
     */
    public static synchronized void setValuesForKeys(String[] keys, String[] types, String[] texts) {
        Properties changed = new Properties();
        changed.putAll(loaded());
        for (int i = 0; i < keys.length; ++i) changed.setProperty(keys[i], typed(types[i], texts[i]));
        keep(changed);
    }

    private static String typed(String type, String text) {
        switch (type) {
            case "bool":
                return BOOL + Boolean.parseBoolean(text);
            case "int":
                return INT + Integer.parseInt(text);
            case "float":
                return FLOAT + Float.parseFloat(text);
            case "string":
                return STRING + text;
            default:
                throw new IllegalArgumentException("no preference type \"" + type + "\"");
        }
    }

    private static String read(String key, String type) {
        String stored = loaded().getProperty(key);
        return stored != null && stored.startsWith(type) ? stored.substring(type.length()) : null;
    }

    private static void write(String key, String typedValue) {
        Properties changed = new Properties();
        changed.putAll(loaded());
        changed.setProperty(key, typedValue);
        keep(changed);
    }

    // Where the run saves at all, the new values are kept only once they are on disk, so a failed
    // write changes nothing.
    private static void keep(Properties changed) {
        if (!inMemory) save(changed);
        values = changed;
    }

    private static Path file() {
        String directory = System.getProperty(DIRECTORY_PROPERTY);
        if (directory == null || directory.isEmpty()) {
            throw new IllegalStateException("the system property " + DIRECTORY_PROPERTY + " is not set");
        }
        return Paths.get(directory, FILE_NAME);
    }

    private static Properties loaded() {
        if (values == null) values = load(file());
        return values;
    }

    private static Properties load(Path file) {
        Properties loaded = new Properties();
        try (InputStream in = Files.newInputStream(file)) {
            loaded.load(in);
            checkValues(loaded);
        } catch (NoSuchFileException absent) {
            return loaded;
        } catch (IllegalArgumentException damage) {
            return startAfresh(file, damage);
        } catch (IOException unreadable) {
            return playInMemory("the saved preferences " + file + " cannot be read (" + unreadable
                    + "); the file is left as it is");
        }
        return loaded;
    }

    // A value that would not read back would be lost to its default at the next write of its key.
    private static void checkValues(Properties loaded) {
        for (String key : loaded.stringPropertyNames()) {
            if (!isReadable(loaded.getProperty(key))) {
                throw new IllegalArgumentException("the value of \"" + key + "\" does not read as its type");
            }
        }
    }

    private static boolean isReadable(String stored) {
        String text = stored.substring(Math.min(BOOL.length(), stored.length()));
        try {
            if (stored.startsWith(BOOL)) {
                return text.equalsIgnoreCase("true") || text.equalsIgnoreCase("false");
            } else if (stored.startsWith(INT)) {
                Integer.parseInt(text);
            } else if (stored.startsWith(FLOAT)) {
                Float.parseFloat(text);
            } else {
                return stored.startsWith(STRING);
            }
            return true;
        } catch (NumberFormatException unreadable) {
            return false;
        }
    }

    private static Properties startAfresh(Path file, IllegalArgumentException damage) {
        String what = "the saved preferences " + file + " are damaged (" + damage + ")";
        try {
            Path aside = keepAside(file);
            System.err.println("korvalo: " + what + "; the file was kept as " + aside
                    + " and the game starts with defaults");
            return new Properties();
        } catch (IOException e) {
            return playInMemory(what + " and cannot be moved aside (" + e + "); the file is left as it is");
        }
    }

    private static Properties playInMemory(String why) {
        inMemory = true;
        System.err.println("korvalo: " + why + "; progress will not be saved in this run");
        return new Properties();
    }

    private static Path keepAside(Path file) throws IOException {
        String stamp = LocalDateTime.now().format(DateTimeFormatter.ofPattern("yyyyMMdd-HHmmss"));
        Path aside = file.resolveSibling(file.getFileName() + ".damaged-" + stamp);
        for (int n = 2; Files.exists(aside); ++n) {
            aside = file.resolveSibling(file.getFileName() + ".damaged-" + stamp + "-" + n);
        }
        Files.move(file, aside);
        return aside;
    }

    private static void save(Properties changed) {
        Path target = file();
        Path directory = target.getParent();
        try {
            Files.createDirectories(directory);
            Path temporary = Files.createTempFile(directory, FILE_NAME, ".tmp");
            try {
                try (FileChannel channel = FileChannel.open(temporary, StandardOpenOption.WRITE);
                        OutputStream out = Channels.newOutputStream(channel)) {
                    changed.store(out, null);
                    channel.force(true);
                }
                Files.move(temporary, target, StandardCopyOption.ATOMIC_MOVE, StandardCopyOption.REPLACE_EXISTING);
            } finally {
                Files.deleteIfExists(temporary);
            }
            try (FileChannel directoryChannel = FileChannel.open(directory, StandardOpenOption.READ)) {
                directoryChannel.force(true);
            }
        } catch (IOException e) {
            throw new UncheckedIOException("cannot save the preferences in " + target, e);
        }
    }
}
