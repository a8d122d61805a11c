package com.tessel.game.korvalo;

import android.content.res.AssetManager;
import java.util.ArrayList;
import java.util.List;

/**
 * The activity of a JVM host: declares the library's native methods and answers the static
 * methods the library calls. The pages and the advertising of a phone are not here, so each
 * request is remembered for whoever drives the host to inspect.
 */
public final class Korvalo {
    static {
        System.loadLibrary("korvalo");
    }

    private static final List<String> requests = new ArrayList<>();
    private static AssetManager assetManager;

    private Korvalo() {}

    /**
     * The activity hands its asset manager over before the surface is created: the library reads
     * its read-only assets and sounds through it.
     */
    public static void setAssetManager(AssetManager manager) {
        assetManager = manager;
        nativeSetAssetManager(manager);
    }

    /** What the library's effect pool reads its effects through. */
    public static AssetManager getAssetManager() {
        return assetManager;
    }

    private static native void nativeSetAssetManager(AssetManager manager);

    public static native void saveWindowHasFocus(boolean hasFocus);

    public static native boolean shouldShowAd();

    public static native void setShowAd(boolean loaded);

    /** The billing reports a completed purchase, once for each. */
    public static native void nativeOnBuy(String productId);

    /** The products to ask the billing service about: the six store ids, then the six activity ids. */
    public static native String[] nativeGetSkuList();

    public static native void nativeQueryInventoryStarted();

    public static native void nativeSetSkuPrice(String productId, String price);

    public static native void nativeQueryInventoryFinished(boolean success);

    public static void rateGame() {
        record("rateGame");
    }

    public static void moreGame() {
        record("moreGame");
    }

    /** Asks the library first, as a phone's activity does: a purchase may have switched advertising off. */
    public static void showAd() {
        if (!shouldShowAd()) return;
        record("showAd");
    }

    /** visibility is the view's: 0 shown, 8 gone. */
    public static void setAdViewVisibility(int visibility, int position) {
        record("setAdViewVisibility " + visibility + " " + position);
    }

    /** The requests made since the last call, oldest first. */
    public static synchronized String[] takeRequests() {
        String[] taken = requests.toArray(new String[0]);
        requests.clear();
        return taken;
    }

    private static synchronized void record(String request) {
        requests.add(request);
    }
}
