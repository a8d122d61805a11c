package org.korvalo.test;

import android.content.res.AssetManager;

/** The host side the effect pool asks for the asset manager. */
public final class AssetHost {
    private static final AssetManager MANAGER = new AssetManager();

    public static AssetManager getAssetManager() {
        return MANAGER;
    }
}
