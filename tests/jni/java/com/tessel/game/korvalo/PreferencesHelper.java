package com.tessel.game.korvalo;

/**
 * A preferences helper that went wrong: the boolean methods have other signatures, the int
 * methods throw, the float methods are missing and a string read answers null.
 */
public final class PreferencesHelper {
    private PreferencesHelper() {}

    public static boolean getBoolForKey(String key, int defaultValue) {
        return true;
    }

    public static void setBoolForKey(String key, int value) {}

    public static int getIntForKey(String key, int defaultValue) {
        throw new IllegalStateException("store unavailable");
    }

    public static void setIntForKey(String key, int value) {
        throw new IllegalStateException("store unavailable");
    }

    public static String getStringForKey(String key, String defaultValue) {
        return null;
    }

    public static void setStringForKey(String key, String value) {
        throw new IllegalStateException("store unavailable");
    }
}
